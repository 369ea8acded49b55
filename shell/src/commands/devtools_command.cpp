#include "commands/devtools_command.h"

namespace zuno::commands {

zf::Task open_devtools(zf::Invoke invoke, services::ServiceManager&) {
    auto window = zf::command_arg_webview_window(invoke);
    if (!window.is_ok()) {
        invoke.resolver.reject(window.error());
        co_return;
    }
    // Tools already open stay open and the answer is the same.
    if (auto opened = window.value().open_devtools(); !opened.is_ok())
        invoke.resolver.reject(opened.message());
    else
        invoke.resolver.resolve("null");
}

}  // namespace zuno::commands
