#pragma once
// The background runs of the update flow.

#include <cstdint>
#include <optional>

#include "core/app.h"
#include "core/runtime.h"

namespace zuno {

// Waits 5 seconds after start, then runs the update flow.
zf::Task startup_update_task(zf::AppHandle app);
// Runs the update flow at once (the tray's "check_update").
zf::Task menu_update_task(zf::AppHandle app);

// Checks for a newer version and, when there is one, announces, downloads, verifies and installs
// it, then restarts the program from its replaced executable. Never fails: each failure ends in a
// console line and, while window "main" exists, an "update-error" event.
zf::Task run_update_flow(zf::AppHandle app);

// The share of the package received, in whole percent: truncated, held within 0 to 255.
std::uint8_t progress_percent(std::uint64_t received, std::uint64_t total);

}  // namespace zuno
