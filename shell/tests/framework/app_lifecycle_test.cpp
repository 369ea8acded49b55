/*
 * Starts and ends whole applications on the headless backend, so no display is needed. Each test
 * builds an application from a one-window configuration, and two of them then run its event loop
 * to the end. They pin down what must hold at the edges of that life: the single-instance lock is
 * freed with its owner, an early exit request is not lost, and late window calls fail.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <thread>

#include "core/app.h"
#include "headless/headless_backend.h"
#include "plugins/single_instance_plugin.h"

namespace zf {
namespace {

// The window keeps its default settings, under which its label is "main", the name a test below
// looks it up by.
ApplicationContext one_window(std::string identifier) {
    ApplicationContext c;
    c.config.identifier = std::move(identifier);
    c.config.windows = {WindowConfig{}};
    return c;
}

// The result has two layers: a failure means the build went wrong, while a success holding no
// handle means this start did not become the primary.
Expected<std::optional<AppHandle>> build_single_instance_app(const std::string& id) {
    AppBuilder builder;
    builder.add_plugin(single_instance_plugin_new().build_checked().value());
    return std::move(builder).build(one_window(id), std::make_unique<headless::HeadlessBackend>());
}

// The application owns the single-instance listener; once the application is gone, its lock
// must be free again for the next start.
TEST(AppLifecycle, DroppingTheApplicationReleasesTheSingleInstanceLock) {
    auto dir =
        std::filesystem::temp_directory_path() / ("zf-lifecycle-" + std::to_string(getpid()));
    // The folder must exist and belong to its owner alone, as a runtime directory should, and the
    // variable must be set before the first build so that both starts use the same place.
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    {
        // The block is the point of the test: the first application is destroyed at its closing
        // brace, before the second is built.
        auto first = build_single_instance_app("zf.lifecycle.test");
        ASSERT_TRUE(first.is_ok()) << first.error();
        ASSERT_TRUE(first.value()) << "the first start is the primary";
    }
    auto second = build_single_instance_app("zf.lifecycle.test");
    ASSERT_TRUE(second.is_ok()) << second.error();
    EXPECT_TRUE(second.value()) << "the next start becomes the primary again";
    std::filesystem::remove_all(dir);
}

TEST(AppLifecycle, AnExitAskedForBeforeTheLoopRunsEndsItAtOnce) {
    AppBuilder builder;
    auto built = std::move(builder).build(one_window("zf.exit.test"),
                                          std::make_unique<headless::HeadlessBackend>());
    ASSERT_TRUE(built.is_ok() && built.value());
    AppHandle app = *built.value();
    // Joining the thread makes sure the request is made before the loop starts, so the loop has to
    // find it waiting and return its code, 7.
    std::thread([app] { app.exit(7); }).join();
    EXPECT_EQ(run_event_loop(app), 7);
}

TEST(AppLifecycle, WindowOperationsFromAnotherThreadFailOnceTheLoopHasEnded) {
    AppBuilder builder;
    auto built = std::move(builder).build(one_window("zf.ended.test"),
                                          std::make_unique<headless::HeadlessBackend>());
    ASSERT_TRUE(built.is_ok() && built.value());
    AppHandle app = *built.value();
    // Taken while the application still runs, so that the handle outlives the loop.
    auto window = app.get_webview_window("main");
    ASSERT_TRUE(window);
    app.exit(0);
    EXPECT_EQ(run_event_loop(app), 0);
    // A default Status is a success, so the check below passes only if send_message reported a
    // failure. A call that waited for the ended loop to answer would hang the join.
    Status shown;
    std::thread([&] { shown = window->send_message(WindowMessage::Show); }).join();
    EXPECT_FALSE(shown.is_ok());
}

}  // namespace
}  // namespace zf
