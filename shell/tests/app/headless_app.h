#pragma once
// An application on the headless backend with the shell's own handlers, built but not looping:
// the test's thread is its main thread.

#include "app/main_window.h"
#include "app/setup.h"
#include "context/create_context.h"
#include "core/app.h"
#include "headless/headless_backend.h"

namespace zuno::testing {

struct HeadlessApp {
    zf::headless::HeadlessBackend* backend = nullptr;
    std::optional<zf::AppHandle> app;

    explicit HeadlessApp(bool fail_tray = false) {
        auto owned = std::make_unique<zf::headless::HeadlessBackend>();
        backend = owned.get();
        if (fail_tray) backend->fail_tray_creation("no notification area");
        zf::AppBuilder builder;
        builder.on_window_event(handle_window_event).setup(setup_app);
        auto built = std::move(builder).build(create_context(), std::move(owned));
        if (built.is_ok())
            app = *built.value();
        else
            error = built.error();
    }
    std::string error;
};

}  // namespace zuno::testing
