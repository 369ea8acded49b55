#pragma once

#include "core/app.h"

namespace zuno {

// The set-up step: the tray icon with its menu, and the update check a little after start.
zf::Status setup_app(const zf::AppHandle& app);

}  // namespace zuno
