/*
 * Looks the call's command name up in a fixed table and spawns the matching coroutine, so the
 * caller gets its answer before the command has finished. A new command needs a row in the table
 * and the signature of CommandTask.
 */
#include "commands/invoke_handler.h"

#include <string_view>
#include <utility>

#include "commands/devtools_command.h"
#include "commands/service_commands.h"
#include "commands/update_command.h"
#include "core/runtime.h"

namespace zuno::commands {
namespace {

using CommandTask = zf::Task (*)(zf::Invoke, services::ServiceManager&);

// Names are compared whole and byte for byte.
constexpr std::pair<std::string_view, CommandTask> kCommands[] = {
    {"get_all_services_status", get_all_services_status},
    {"get_service_status", get_service_status},
    {"start_service", start_service},
    {"stop_service", stop_service},
    {"open_devtools", open_devtools},
    {"check_update", check_update},
};

}  // namespace

// NOLINTNEXTLINE(performance-unnecessary-value-param): moved into the task; the check misses it
bool route_command(zf::Invoke invoke, services::ServiceManager& manager) {
    for (auto& [name, task] : kCommands) {
        if (invoke.command != name) continue;
        // The call is moved only after its name has matched. The task keeps a reference to the
        // manager, which must therefore outlive it.
        zf::spawn_task(task(std::move(invoke), manager));
        return true;
    }
    return false;
}

bool invoke_handler(zf::Invoke invoke) {
    return route_command(std::move(invoke), services::platform_service_manager());
}

}  // namespace zuno::commands
