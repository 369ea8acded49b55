#pragma once
// The background runs of the update flow.

#include "core/app.h"
#include "core/runtime.h"

namespace zuno {

// Waits 5 seconds after start, then runs the update flow.
zf::Task startup_update_task(zf::AppHandle app);
// Runs the update flow at once (the tray's "check_update").
zf::Task menu_update_task(zf::AppHandle app);

zf::Task run_update_flow(zf::AppHandle app);

}  // namespace zuno
