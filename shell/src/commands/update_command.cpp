#include "commands/update_command.h"

#include "plugins/updater_plugin.h"
#include "update/update_tasks.h"

namespace zuno::commands {

zf::Task check_update(zf::Invoke invoke, services::ServiceManager&) {
    auto window = zf::command_arg_webview_window(invoke);
    if (!window.is_ok()) {
        invoke.resolver.reject(window.error());
        co_return;
    }
    auto app = window.value().app();
    if (!app) {
        invoke.resolver.reject("the application has ended");
        co_return;
    }
    // Without an updater the flow would end in its console line alone: the page hears it here.
    auto updater = zf::get_updater(app.value());
    if (!updater.is_ok()) {
        invoke.resolver.reject(updater.error());
        co_return;
    }
    zf::spawn_task(menu_update_task(std::move(app.value())));
    invoke.resolver.resolve(
        nlohmann::json{{"timeLimitSeconds", updater->check_time_limit().count()}}.dump());
}

}  // namespace zuno::commands
