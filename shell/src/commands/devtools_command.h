#pragma once
// The command that opens the developer tools of the window the page called from.

#include "core/app.h"
#include "core/runtime.h"
#include "services/service_manager.h"

namespace zuno::commands {

// Takes the service manager only to share the router's task shape; it does not use it.
zf::Task open_devtools(zf::Invoke invoke, services::ServiceManager& manager);

}  // namespace zuno::commands
