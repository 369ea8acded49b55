#pragma once
// The shell's command router: the page's commands that are not built into the framework.

#include "core/app.h"
#include "services/service_manager.h"

namespace zuno::commands {

// Starts the command named by the call as a task on the runtime and returns true; false for a
// name it does not know. Never waits for the command.
bool route_command(zf::Invoke invoke, services::ServiceManager& manager);

// The router over the platform's service manager, as the application registers it.
bool invoke_handler(zf::Invoke invoke);

}  // namespace zuno::commands
