#include <gtest/gtest.h>

#include <thread>

#include "app/quitting.h"
#include "app/run.h"
#include "app/tray.h"
#include "core/named_thread.h"
#include "core/page_bridge.h"
#include "headless_app.h"

namespace zuno {
namespace {

using namespace std::chrono_literals;
using testing::HeadlessApp;
using zf::headless::Action;
using Actions = std::vector<Action>;

Action on_main(std::string what, std::string detail = {}) {
    return {"main", std::move(what), std::move(detail)};
}

TEST(TrayMenu, FiveEntriesWithTheirIdsLabelsAndTooltip) {
    HeadlessApp h;
    ASSERT_TRUE(h.app) << h.error;
    ASSERT_EQ(h.backend->trays().size(), 1u);
    const zf::TraySpec& tray = h.backend->trays().begin()->second;
    EXPECT_EQ(tray.tooltip, "ZUNO Club Server");
    std::vector<std::pair<std::string, std::string>> items;
    for (auto& item : tray.menu->items) {
        EXPECT_TRUE(item.enabled);
        EXPECT_FALSE(item.accelerator);
        items.emplace_back(item.id, item.label);
    }
    std::vector<std::pair<std::string, std::string>> expected{
        {"open", "Открыть ZUNO Club"},
        {"services", "Статус сервисов..."},
        {"check_update", "Проверить обновления"},
        {"devtools", "DevTools (F12)"},
        {"quit", "Выход"}};
    EXPECT_EQ(items, expected);
    // The tray shows a copy of the window's icon.
    auto icon = h.app->default_window_icon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(tray.icon_width, 32u);
    EXPECT_EQ(tray.icon_height, 32u);
    EXPECT_TRUE(std::equal(tray.icon_rgba.begin(), tray.icon_rgba.end(), icon->rgba.begin(),
                           icon->rgba.end()));
    EXPECT_NE(tray.icon_rgba.data(), icon->rgba.data());
}

TEST(TrayMenu, EachIdDoesItsOwnThingAndNothingElse) {
    struct Case {
        std::string id;
        Actions expected;
    };
    const std::vector<Case> cases{
        {"open", {on_main("show"), on_main("set_focus")}},
        {"services", {on_main("show"), on_main("set_focus")}},
        {"devtools", {on_main("devtools")}},
        {"check_update", {}},
        {"Open", {}},
        {"ope", {}},
        {"open ", {}},
        {"", {}},
        {"QUIT", {}},
    };
    for (const Case& c : cases) {
        HeadlessApp h;
        ASSERT_TRUE(h.app) << h.error;
        h.backend->set_visible("main", false);
        h.backend->choose_menu_item(c.id);
        EXPECT_EQ(h.backend->actions(), c.expected) << "menu id '" << c.id << "'";
        EXPECT_FALSE(h.backend->quit_requested()) << c.id;
    }
    EXPECT_FALSE(QUITTING.load());
}

// Subscribes the page of window "main" to `event` under the page's callback `handler`; gives the
// subscription's id.
std::uint64_t listen_in_main(HeadlessApp& h, const std::string& event, std::uint64_t handler) {
    auto call = h.backend->invoke_from_page(
        "main",
        nlohmann::json{
            {"cmd", "plugin:event|listen"},
            {"args", {{"event", event}, {"target", {{"kind", "Any"}}}, {"handler", handler}}}}
            .dump());
    EXPECT_TRUE(h.backend->run_until([&] { return !call->answers().empty(); }, 5s));
    EXPECT_TRUE(call->answers().at(0).ok) << call->answers().at(0).text;
    return std::stoull(call->answers().at(0).text);
}

TEST(TrayMenu, ServicesBringsTheWindowForwardThenTellsThePageToShowTheServices) {
    HeadlessApp h;
    ASSERT_TRUE(h.app) << h.error;
    h.backend->set_visible("main", false);
    std::uint64_t id = listen_in_main(h, kShowServicesEvent, 7);
    listen_in_main(h, "update-available", 8);
    h.backend->clear_actions();

    h.backend->choose_menu_item("services");
    ASSERT_TRUE(h.backend->run_until([&] { return h.backend->actions().size() >= 3; }, 5s));
    EXPECT_EQ(
        h.backend->actions(),
        (Actions{on_main("show"), on_main("set_focus"),
                 on_main("eval", zf::event_delivery_script(7, kShowServicesEvent, id, nullptr))}));
    EXPECT_TRUE(h.backend->window("main")->visible);

    // Each choice of the entry is told again: the page shows the states afresh.
    h.backend->clear_actions();
    h.backend->choose_menu_item("services");
    ASSERT_TRUE(h.backend->run_until([&] { return h.backend->actions().size() >= 3; }, 5s));
    EXPECT_EQ(h.backend->actions().back().what, "eval");
}

// Chosen in the first moment after a load, before the new page has subscribed: the page is told
// once it does.
TEST(TrayMenu, ServicesChosenBeforeThePageListensReachesItWhenItDoes) {
    HeadlessApp h;
    ASSERT_TRUE(h.app) << h.error;
    h.backend->load_page("main");
    h.backend->choose_menu_item("services");
    h.backend->run_until([] { return false; }, 50ms);
    EXPECT_EQ(h.backend->actions(), (Actions{on_main("show"), on_main("set_focus")}));

    h.backend->clear_actions();
    std::uint64_t id = listen_in_main(h, kShowServicesEvent, 7);
    ASSERT_TRUE(h.backend->run_until([&] { return !h.backend->actions().empty(); }, 5s));
    EXPECT_EQ(h.backend->actions(),
              (Actions{on_main("eval",
                               zf::event_delivery_script(7, kShowServicesEvent, id, nullptr))}));
}

TEST(TrayMenu, DevtoolsLeavesAHiddenWindowHidden) {
    HeadlessApp h;
    h.backend->set_visible("main", false);
    h.backend->choose_menu_item("devtools");
    EXPECT_FALSE(h.backend->window("main")->visible);
}

TEST(TrayIcon, OnlyTheLeftButtonsReleaseBringsTheWindowForward) {
    using K = zf::TrayIconEvent::Kind;
    using B = zf::MouseButton;
    using S = zf::ButtonState;
    for (K kind : {K::Click, K::DoubleClick, K::Enter, K::Move, K::Leave})
        for (B button : {B::Left, B::Right, B::Middle})
            for (S state : {S::Up, S::Down}) {
                HeadlessApp h;
                h.backend->tray_event({kind, button, state});
                bool brings = kind == K::Click && button == B::Left && state == S::Up;
                Actions expected;
                if (brings) expected = {on_main("show"), on_main("set_focus")};
                EXPECT_EQ(h.backend->actions(), expected)
                    << int(kind) << "/" << int(button) << "/" << int(state);
            }
}

TEST(MainWindow, CloseHidesWhileNotQuitting) {
    HeadlessApp h;
    EXPECT_TRUE(h.backend->request_close("main"));
    EXPECT_EQ(h.backend->actions(), Actions{on_main("hide")});
    ASSERT_NE(h.backend->window("main"), nullptr);
    EXPECT_FALSE(h.backend->window("main")->visible);
    // A later "open" shows the same window again.
    h.backend->choose_menu_item("open");
    EXPECT_TRUE(h.backend->window("main")->visible);
}

TEST(MainWindow, SecondStartShowsFocusesThenUnminimizes) {
    HeadlessApp h;
    h.backend->set_visible("main", false);
    h.backend->minimize("main");
    focus_main_window(*h.app, {"--ignored", "arg"}, "/somewhere");
    EXPECT_EQ(h.backend->actions(),
              (Actions{on_main("show"), on_main("set_focus"), on_main("unminimize")}));
    EXPECT_FALSE(h.backend->window("main")->minimized);
}

TEST(MainWindow, HandlersDoNothingWhenTheWindowIsGone) {
    HeadlessApp h;
    h.backend->destroy_window("main");
    for (const char* id : {"open", "services", "devtools"}) h.backend->choose_menu_item(id);
    h.backend->tray_event(
        {zf::TrayIconEvent::Kind::Click, zf::MouseButton::Left, zf::ButtonState::Up});
    focus_main_window(*h.app, {}, {});
    // The work the handlers queued for the main thread runs too, and shows nothing either.
    h.backend->run_until([] { return true; }, 0ms);
    EXPECT_TRUE(h.backend->actions().empty());
}

// QUITTING is process-wide and never cleared, so these run in a child process of their own.
TEST(Quit, SetsQuittingAndEndsTheLoopThenClosesAreNotCancelled) {
    EXPECT_EXIT(
        {
            HeadlessApp h;
            h.backend->choose_menu_item("quit");
            bool ok = QUITTING.load() && h.backend->quit_requested();
            // A close after quitting goes ahead.
            ok = ok && !h.backend->request_close("main") && !h.backend->window("main");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Quit, RunLoopReturnsZeroAfterQuitFromAnotherThread) {
    EXPECT_EXIT(
        {
            HeadlessApp h;
            std::thread tray(
                [&] { h.app->run_on_main_thread([&] { h.backend->choose_menu_item("quit"); }); });
            int code = zf::run_event_loop(*h.app);
            tray.join();
            std::exit(code == 0 && QUITTING.load() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Startup, TrayFailureFailsStartUp) {
    HeadlessApp h(/*fail_tray=*/true);
    EXPECT_FALSE(h.app);
    EXPECT_NE(h.error.find("no notification area"), std::string::npos);
}

TEST(Startup, ContextThreadEndingAbnormallyExitsWith101) {
    EXPECT_EXIT(run_with([]() -> zf::ApplicationContext { throw std::runtime_error("boom"); }),
                ::testing::ExitedWithCode(101), "application context failed during creation");
}

TEST(Startup, TheExit101LineSaysWhyTheContextThreadEnded) {
    EXPECT_EXIT(run_with([]() -> zf::ApplicationContext {
                    throw std::runtime_error("no configuration file");
                }),
                ::testing::ExitedWithCode(101),
                "the generated application context failed during creation: no configuration file");
    EXPECT_EXIT(run_with([]() -> zf::ApplicationContext { throw 7; }),
                ::testing::ExitedWithCode(101),
                "failed during creation: an exception that is not a std::exception");
}

TEST(Startup, ContextIsBuiltOnANamedThreadWithAn8MiBStack) {
    std::size_t stack = 0;
    std::string name(16, '\0');
    auto t = zf::spawn_named_thread<int>("context_creation_thread", 8 * 1024 * 1024, [&] {
        pthread_attr_t attr;
        pthread_getattr_np(pthread_self(), &attr);
        pthread_attr_getstacksize(&attr, &stack);
        pthread_attr_destroy(&attr);
        pthread_getname_np(pthread_self(), name.data(), name.size());
        return 7;
    });
    ASSERT_TRUE(t.is_ok());
    EXPECT_EQ(t.value().join(), 7);
    EXPECT_GE(stack, 8u * 1024 * 1024);
    EXPECT_STREQ(name.c_str(), "context_creatio");
}

}  // namespace
}  // namespace zuno
