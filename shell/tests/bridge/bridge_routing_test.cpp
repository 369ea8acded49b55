// The page bridge on the headless backend: where a page's command goes, what the access control
// lets through, how answers come back and which pages hear an event.

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

#include "core/app.h"
#include "core/page_bridge.h"
#include "headless/headless_backend.h"
#include "plugins/builtin_plugins.h"

namespace zf {
namespace {

using headless::PageAnswer;
using namespace std::chrono_literals;

// Admits exactly the listed (command, window) pairs.
class Grants : public AccessAuthority {
  public:
    explicit Grants(std::set<std::pair<std::string, std::string>> admitted)
        : admitted_(std::move(admitted)) {}
    Status check(std::string_view command, std::string_view window) const override {
        if (admitted_.count({std::string(command), std::string(window)})) return {};
        return Error{"Command " + std::string(command) + " not allowed by ACL"};
    }

  private:
    std::set<std::pair<std::string, std::string>> admitted_;
};

const std::set<std::pair<std::string, std::string>> kEventGrants = {
    {"plugin:event|listen", "main"},  {"plugin:event|unlisten", "main"},
    {"plugin:event|listen", "other"}, {"plugin:dialog|message", "main"},
    {"plugin:probe|ping", "main"},    {"plugin:probe|pong", "main"}};

// A plug-in with one command of its own, "ping".
class ProbePlugin : public Plugin {
  public:
    std::string_view name() const override { return "probe"; }
    Expected<Start> initialize(const AppHandle&, const nlohmann::json&) override {
        return Start::Continue;
    }
    bool handle_command(std::string_view command, Invoke& invoke) override {
        if (command != "ping") return false;
        invoke.resolver.resolve(R"("pong")");
        return true;
    }
};

struct BridgeApp {
    headless::HeadlessBackend* backend = nullptr;
    std::optional<AppHandle> app;
    std::vector<std::string> handled;  // the commands the application's handler was given

    explicit BridgeApp(std::shared_ptr<const AccessAuthority> access,
                       std::function<bool(Invoke&)> handler = {},
                       std::unique_ptr<Plugin> extra = nullptr) {
        ApplicationContext context;
        context.config.windows = {WindowConfig{}, WindowConfig{}};
        context.config.windows[1].label = "other";
        context.access = std::move(access);
        auto owned = std::make_unique<headless::HeadlessBackend>();
        backend = owned.get();
        AppBuilder builder;
        builder.add_plugin(std::make_unique<ProbePlugin>());
        if (extra) builder.add_plugin(std::move(extra));
        builder.invoke_handler([this, handler](Invoke invoke) {
            handled.push_back(invoke.command);
            return handler && handler(invoke);
        });
        app = *std::move(builder).build(std::move(context), std::move(owned)).value();
    }

    // Sends the command from `window` and waits for its first answer.
    std::vector<PageAnswer> call(const std::string& window, const nlohmann::json& message) {
        return call(window, message.dump());
    }
    std::vector<PageAnswer> call(const std::string& window, const std::string& message) {
        auto page = backend->invoke_from_page(window, message);
        backend->run_until([&] { return !page->answers().empty(); }, 5s);
        return page->answers();
    }

    std::vector<std::string> scripts_to(const std::string& window) const {
        std::vector<std::string> scripts;
        for (auto& action : backend->actions())
            if (action.window == window && action.what == "eval") scripts.push_back(action.detail);
        return scripts;
    }

    void emit_and_deliver(const std::string& event, const nlohmann::json& payload) {
        ASSERT_TRUE(app->emit(event, payload).is_ok());
        backend->run_until([] { return false; }, 50ms);
    }

    // Subscribes the page of `window` to `event` under its callback `handler`; gives the id.
    std::uint64_t listen(const std::string& window, const std::string& event,
                         std::uint64_t handler) {
        auto answers =
            call(window, {{"cmd", "plugin:event|listen"},
                          {"args", {{"event", event}, {"target", "*"}, {"handler", handler}}}});
        EXPECT_EQ(answers.size(), 1u);
        EXPECT_TRUE(answers[0].ok) << answers[0].text;
        return std::stoull(answers[0].text);
    }
};

PageAnswer refused(const std::string& text) {
    return {false, text};
}

TEST(BridgeRouting, BuiltInCommandsPassTheAccessControlAndNeverReachTheApplication) {
    struct Case {
        std::shared_ptr<const AccessAuthority> access;
        std::string window;
        std::string command;
        PageAnswer answer;
    };
    auto grants = std::make_shared<Grants>(kEventGrants);
    const Case cases[] = {
        // Without an authority nothing built-in is allowed.
        {nullptr, "main", "plugin:dialog|message",
         refused("Command plugin:dialog|message not allowed by ACL")},
        {nullptr, "main", "plugin:event|listen",
         refused("Command plugin:event|listen not allowed by ACL")},
        {grants, "main", "plugin:shell|open",
         refused("Command plugin:shell|open not allowed by ACL")},
        {grants, "other", "plugin:event|unlisten",
         refused("Command plugin:event|unlisten not allowed by ACL")},
        {grants, "gone", "plugin:event|listen",
         refused("Command plugin:event|listen not allowed by ACL")},
        // Admitted, but no plug-in of that set answers commands.
        {grants, "main", "plugin:dialog|message",
         refused("Command plugin:dialog|message not found")},
    };
    for (auto& c : cases) {
        BridgeApp bridge(c.access, [](Invoke&) { return true; });
        auto answers = bridge.call(c.window, {{"cmd", c.command}, {"args", {{"title", "x"}}}});
        EXPECT_EQ(answers, std::vector<PageAnswer>{c.answer}) << c.command << " from " << c.window;
        EXPECT_TRUE(bridge.handled.empty()) << c.command;
    }
}

TEST(BridgeRouting, PlainNamesGoToTheApplicationWhichMayDeclineThem) {
    nlohmann::json seen_args;
    std::optional<std::string> seen_window;
    BridgeApp bridge(nullptr, [&](Invoke& invoke) {
        if (invoke.command != "known") return false;
        seen_args = invoke.args;
        if (invoke.window) seen_window = invoke.window->label();
        invoke.resolver.resolve(R"({"ok":true})");
        return true;
    });
    EXPECT_EQ(bridge.call("main", {{"cmd", "nope"}, {"args", nlohmann::json::object()}}),
              std::vector<PageAnswer>{refused("Command nope not found")});
    EXPECT_EQ(bridge.call("other", {{"cmd", "known"}, {"args", {{"serviceName", "A"}}}}),
              (std::vector<PageAnswer>{{true, R"({"ok":true})"}}));
    EXPECT_EQ(seen_args, (nlohmann::json{{"serviceName", "A"}}));
    EXPECT_EQ(seen_window, "other");
    // A message without arguments carries an empty object.
    bridge.call("main", {{"cmd", "known"}});
    EXPECT_EQ(seen_args, nlohmann::json::object());
}

TEST(BridgeRouting, MalformedMessagesAreRefusedBeforeAnyRouting) {
    BridgeApp bridge(nullptr, [](Invoke&) { return true; });
    for (std::string message :
         {"not json", "[]", R"({"args":{}})", R"({"cmd":7})", R"({"cmd":"known","args":[1]})",
          R"({"cmd":"known","args":null})"}) {
        auto answers = bridge.call("main", message);
        ASSERT_EQ(answers.size(), 1u) << message;
        EXPECT_FALSE(answers[0].ok) << message;
    }
    EXPECT_TRUE(bridge.handled.empty());
}

TEST(BridgeMessage, AMalformedMessageIsAnInvalidArgument) {
    for (std::string_view message :
         {"not json", "[]", R"({"cmd":7})", R"({"cmd":"c","args":[]})"}) {
        auto parsed = parse_bridge_message(message);
        ASSERT_FALSE(parsed.is_ok()) << message;
        EXPECT_EQ(parsed.failure().kind, ErrorKind::invalid_argument) << message;
    }
}

TEST(BridgeRouting, TheFirstAnswerIsTheOnlyOneAndMayComeFromAnyThread) {
    std::thread worker;
    BridgeApp bridge(nullptr, [&](Invoke& invoke) {
        worker = std::thread([resolver = invoke.resolver] {
            std::this_thread::sleep_for(20ms);
            resolver.resolve("[1,2]");
            resolver.reject("too late");
            resolver.resolve("null");
        });
        return true;
    });
    auto page = bridge.backend->invoke_from_page("main", R"({"cmd":"slow","args":{}})");
    EXPECT_TRUE(page->answers().empty()) << "the answer comes later, not from the handler";
    worker.join();
    bridge.backend->run_until([] { return false; }, 50ms);
    EXPECT_EQ(page->answers(), (std::vector<PageAnswer>{{true, "[1,2]"}}));
}

TEST(BridgeRouting, AnEventReachesTheListenersOfItsNameOnly) {
    BridgeApp bridge(std::make_shared<Grants>(kEventGrants));
    auto listen = [&](const std::string& window, const std::string& event, int handler) {
        return bridge.listen(window, event, handler);
    };
    auto main_id = listen("main", "update-available", 4);
    auto other_id = listen("other", "update-available", 9);
    listen("main", "update-none", 5);
    EXPECT_NE(main_id, other_id);

    bridge.emit_and_deliver("update-available", "1.2.0");
    EXPECT_EQ(
        bridge.scripts_to("main"),
        std::vector<std::string>{"window.__ZUNO_BRIDGE__&&window.__ZUNO_BRIDGE__.runCallback(4,"
                                 "{\"event\":\"update-available\",\"id\":" +
                                 std::to_string(main_id) + ",\"payload\":\"1.2.0\"});"});
    EXPECT_EQ(bridge.scripts_to("other").size(), 1u);

    // Released, the main page no longer hears it; the other page still does.
    bridge.backend->clear_actions();
    EXPECT_EQ(
        bridge.call("main", {{"cmd", "plugin:event|unlisten"},
                             {"args", {{"event", "update-available"}, {"eventId", main_id}}}}),
        (std::vector<PageAnswer>{{true, "null"}}));
    bridge.emit_and_deliver("update-available", "1.2.1");
    EXPECT_TRUE(bridge.scripts_to("main").empty());
    EXPECT_EQ(bridge.scripts_to("other").size(), 1u);

    // A new page in a window starts without the old page's listeners.
    bridge.backend->clear_actions();
    bridge.backend->load_page("main");
    bridge.emit_and_deliver("update-none", true);
    EXPECT_TRUE(bridge.scripts_to("main").empty());
}

TEST(BridgeRouting, AnEventBoundToAWindowNeverWaitsForTheLoopAndGoesOnlyWhileTheWindowExists) {
    BridgeApp bridge(std::make_shared<Grants>(kEventGrants));
    auto answers =
        bridge.call("other", {{"cmd", "plugin:event|listen"},
                              {"args", {{"event", "p"}, {"target", "*"}, {"handler", 3}}}});
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].ok) << answers[0].text;

    // Another thread sends while the main thread is busy elsewhere (here: not running the loop).
    std::promise<Status> sent;
    std::thread sender(
        [&] { sent.set_value(bridge.app->emit_while_window_exists("main", "p", 1)); });
    auto outcome = sent.get_future();
    bool returned_at_once = outcome.wait_for(5s) == std::future_status::ready;
    bridge.backend->run_until([] { return false; }, 50ms);
    sender.join();
    ASSERT_TRUE(returned_at_once) << "the sender waited for the main loop";
    EXPECT_TRUE(outcome.get().is_ok());
    EXPECT_EQ(bridge.scripts_to("other").size(), 1u);

    // The look-up is made when the event is delivered: a window gone by then stops it.
    bridge.backend->clear_actions();
    ASSERT_TRUE(bridge.app->emit_while_window_exists("main", "p", 2).is_ok());
    bridge.backend->destroy_window("main");
    bridge.backend->run_until([] { return false; }, 50ms);
    EXPECT_TRUE(bridge.scripts_to("other").empty());
}

TEST(BridgeRouting, AnUnheardRequestWaitsForTheFirstPageThatListensToIt) {
    BridgeApp bridge(std::make_shared<Grants>(kEventGrants));
    auto settle = [&] { bridge.backend->run_until([] { return false; }, 50ms); };
    // Asked twice while no page listens, and a page loads meanwhile: only the latest is kept.
    ASSERT_TRUE(bridge.app->emit_until_heard("main", "ask", 1).is_ok());
    settle();
    bridge.backend->load_page("main");
    ASSERT_TRUE(bridge.app->emit_until_heard("main", "ask", 2).is_ok());
    // An ordinary event nobody hears is gone.
    ASSERT_TRUE(bridge.app->emit_while_window_exists("main", "told", 3).is_ok());
    settle();
    EXPECT_TRUE(bridge.scripts_to("main").empty());

    bridge.listen("main", "told", 5);
    bridge.listen("main", "other", 6);
    settle();
    EXPECT_TRUE(bridge.scripts_to("main").empty());

    auto id = bridge.listen("main", "ask", 7);
    settle();
    EXPECT_EQ(bridge.scripts_to("main"),
              std::vector<std::string>{event_delivery_script(7, "ask", id, 2)});

    // Delivered once: a later listener hears only what is sent from then on, as does the first.
    bridge.backend->clear_actions();
    auto later = bridge.listen("other", "ask", 8);
    settle();
    EXPECT_TRUE(bridge.scripts_to("other").empty());
    ASSERT_TRUE(bridge.app->emit_until_heard("main", "ask", 4).is_ok());
    settle();
    EXPECT_EQ(bridge.scripts_to("main"),
              std::vector<std::string>{event_delivery_script(7, "ask", id, 4)});
    EXPECT_EQ(bridge.scripts_to("other"),
              std::vector<std::string>{event_delivery_script(8, "ask", later, 4)});

    // Heard when sent, so not kept: a new page that listens afterwards is told nothing.
    bridge.backend->clear_actions();
    bridge.backend->load_page("main");
    bridge.listen("main", "ask", 9);
    settle();
    EXPECT_TRUE(bridge.scripts_to("main").empty());
}

TEST(BridgeRouting, EventCommandsCheckTheirArguments) {
    BridgeApp bridge(std::make_shared<Grants>(kEventGrants));
    for (auto args : {nlohmann::json{{"target", "*"}, {"handler", 1}},
                      nlohmann::json{{"event", "e"}, {"handler", "1"}},
                      nlohmann::json{{"event", "e"}, {"handler", -1}},
                      nlohmann::json{{"event", nullptr}, {"handler", 1}}}) {
        auto answers = bridge.call("main", {{"cmd", "plugin:event|listen"}, {"args", args}});
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].ok) << args;
    }
    bridge.emit_and_deliver("e", 1);
    EXPECT_TRUE(bridge.scripts_to("main").empty());
}

}  // namespace
}  // namespace zf

namespace zf {
namespace {

TEST(BridgeRouting, LinksOpenOnlyForAddressesThatNameAPlaceToGo) {
    BridgeApp bridge(std::make_shared<Grants>(std::set<std::pair<std::string, std::string>>{
                         {"plugin:shell|open", "main"}}),
                     {}, shell_open_plugin());
    auto open = [&](const nlohmann::json& args) {
        return bridge.call("main", {{"cmd", "plugin:shell|open"}, {"args", args}});
    };
    std::vector<std::string> opened;
    for (const char* address : {"https://zuno.club/a?b=1", "HTTP://zuno.club",
                                "mailto:desk@zuno.club", "tel:+77001234567"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(open({{"path", address}}), (std::vector<PageAnswer>{{true, "null"}}));
        opened.push_back(address);
    }
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x",
                                "zuno://localhost/", "/usr/bin/xterm", "https", ""}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(
            open({{"path", address}}),
            (std::vector{refused("Refusing to open '" + std::string(address) +
                                 "': only http, https, mailto and tel addresses are opened")}));
    }
    EXPECT_EQ(open(nlohmann::json::object()),
              (std::vector{refused("command plugin:shell|open needs the text argument 'path'")}));
    EXPECT_EQ(bridge.backend->opened_uris(), opened);
}

}  // namespace
}  // namespace zf
