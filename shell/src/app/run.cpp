/*
 * Wires plugins, window and set-up handlers and the command router into a builder, then runs it
 * with a context built on a separate thread. The calling thread waits for that context, so the two
 * never work at the same time. A failure on the way ends the process here, and only a finished run
 * returns an exit code.
 */
#include "run.h"

#include <iostream>

#include "app/fatal.h"
#include "app/main_window.h"
#include "app/setup.h"
#include "commands/invoke_handler.h"
#include "context/create_context.h"
#include "core/app.h"
#include "core/named_thread.h"
#include "plugins/builtin_plugins.h"
#include "plugins/notification_plugin.h"
#include "plugins/single_instance_plugin.h"
#include "plugins/updater_plugin.h"

namespace zuno {

constexpr std::size_t kContextThreadStack = std::size_t{8} * 1024 * 1024;

int run_with(std::function<zf::ApplicationContext()> context_body) {
    zf::AppBuilder builder;
    builder.add_plugin(zf::shell_open_plugin());
    builder.add_plugin(zf::UpdaterPluginBuilder{}.build());
    builder.add_plugin(zf::dialog_plugin());
    builder.add_plugin(zf::notification_plugin());
    auto single_instance =
        zf::single_instance_plugin_new().set_callback(focus_main_window).build_checked();
    // The result has to be checked before value() is moved into the builder on the next line.
    if (!single_instance.is_ok()) fatal("valid plugin: " + zf::describe(single_instance.failure()));
    builder.add_plugin(std::move(single_instance.value()));
    builder.on_window_event(handle_window_event);
    builder.setup(setup_app);
    builder.invoke_handler(commands::invoke_handler);

    auto thread = zf::spawn_named_thread<zf::ApplicationContext>(
        "context_creation_thread", kContextThreadStack, std::move(context_body));
    if (!thread.is_ok())
        fatal("unable to create thread with 8MiB stack: " + zf::describe(thread.failure()));
    auto context = thread.value().join();
    // An empty join result means that the thread started but delivered no context. This path exits
    // with 101, which sets it apart from the 1 that fatal uses.
    if (!context) {
        std::cerr << "the generated application context failed during creation: "
                  << thread.value().failure() << std::endl;
        std::exit(101);
    }

    // run consumes both the builder and the context, so neither may be used after this line.
    auto exit_code = std::move(builder).run(std::move(*context));
    if (!exit_code.is_ok())
        fatal("error while running the application: " + zf::describe(exit_code.failure()));
    return exit_code.value();
}

int run() {
    return run_with(context_thread_body);
}

}  // namespace zuno
