// The shell's command router and its six commands, called from a page of the headless backend,
// over a service manager that knows a chosen set of services.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "commands/invoke_handler.h"
#include "core/app.h"
#include "headless/headless_backend.h"
#include "services/service_manager.h"

namespace zuno::commands {
namespace {

using namespace std::chrono_literals;
using services::Handle;
using zf::headless::PageAnswer;

// 1060 is 0x424, so joined with 0x80070000 it becomes the 0x80070424 that the expected error texts
// below end with.
constexpr std::uint32_t kServiceDoesNotExist = 1060;
constexpr const char* kMissingText =
    "The specified service does not exist as an installed service.";

// Installed services are running; others cannot be opened. Usable from several workers at once.
class FakeServices : public services::ServiceManager {
  public:
    explicit FakeServices(std::set<std::u16string> installed) : installed_(std::move(installed)) {}

    // The manager's handle is 1 and service handles start at 2 (the first name stored gives size
    // 1, plus 1), so the two kinds cannot be confused.
    Handle open_sc_manager(std::uint32_t) override { return 1; }
    Handle open_service(Handle, std::u16string_view name, std::uint32_t) override {
        std::lock_guard lock(mutex_);
        // The name is noted before the check, so opened() also lists services whose opening
        // failed. A test can therefore read an empty list as "no service call was tried".
        opened_.emplace_back(name);
        if (!installed_.count(std::u16string(name))) {
            // The error belongs to the calling thread, so last_error() needs no lock and a failure
            // on one worker cannot change what another worker reads.
            error_ = kServiceDoesNotExist;
            return services::kNoHandle;
        }
        handles_.push_back(std::u16string(name));
        return handles_.size() + 1;
    }
    // A meeting point that shows whether starts overlap. The wait gives up the mutex, which lets
    // the next start come in and be counted. With starts_to_meet at 3, two starts wait and the
    // third releases them; if they came strictly one by one, each would wait its 2 s and
    // most_starting_ would stay at 1.
    bool start_service(Handle) override {
        // Holds each start until `starts_to_meet` starts are under way together, or a while.
        std::unique_lock lock(mutex_);
        ++starting_;
        most_starting_ = std::max(most_starting_, starting_);
        // Once set, all_met_ stays set. Waiters test it and not starting_, because that count
        // falls again as soon as the first released start leaves.
        if (starting_ >= starts_to_meet) all_met_ = true;
        met_.notify_all();
        met_.wait_for(lock, 2s, [this] { return all_met_; });
        --starting_;
        return true;
    }
    bool control_stop(Handle) override { return true; }
    // State 4 is the Windows value for a running service, and the replies below show it as
    // "Running".
    bool query_current_state(Handle, std::uint32_t& state) override {
        state = 4;
        return true;
    }
    void close_handle(Handle) override {}
    std::uint32_t last_error() const override { return error_; }
    // Knows a text for one code only, in its HRESULT form and not as the plain 1060.
    std::optional<std::string> message_for(std::uint32_t hresult) const override {
        if (hresult == (0x80070000u | kServiceDoesNotExist)) return std::string(kMissingText);
        return std::nullopt;
    }

    std::vector<std::u16string> opened() {
        std::lock_guard lock(mutex_);
        return opened_;
    }
    int most_starting() {
        std::lock_guard lock(mutex_);
        return most_starting_;
    }
    // At 1 a start meets itself and returns at once. Set it before the first start is sent, since
    // tests write it without the mutex.
    int starts_to_meet = 1;

  private:
    std::set<std::u16string> installed_;
    std::mutex mutex_;
    std::condition_variable met_;
    std::vector<std::u16string> opened_, handles_;
    int starting_ = 0, most_starting_ = 0;
    bool all_met_ = false;
    // One value per thread, shared by all instances on that thread. A successful open does not
    // reset it, so it only has meaning right after a failed one.
    static thread_local std::uint32_t error_;
};
thread_local std::uint32_t FakeServices::error_ = 0;

const std::set<std::u16string> kAllInstalled = {u"ZUNOClubPostgreSQL", u"ZUNOClubAPI",
                                                u"ZUNOClubWeb"};

// An app with one window whose handler is the router under test. The handler keeps a pointer to
// this object, so a RouterApp must stay where it was built.
struct RouterApp {
    zf::headless::HeadlessBackend* backend = nullptr;
    std::optional<zf::AppHandle> app;
    FakeServices services;

    explicit RouterApp(std::set<std::u16string> installed = kAllInstalled)
        : services(std::move(installed)) {
        zf::ApplicationContext context;
        context.config.windows = {zf::WindowConfig{}};
        auto owned = std::make_unique<zf::headless::HeadlessBackend>();
        // The pointer is taken before ownership moves into the app, because the tests still drive
        // the backend and read its records through it.
        backend = owned.get();
        zf::AppBuilder builder;
        builder.invoke_handler(
            [this](zf::Invoke invoke) { return route_command(std::move(invoke), services); });
        app = *std::move(builder).build(std::move(context), std::move(owned)).value();
    }

    // Sends the call and returns without waiting. Answers gather in the returned PageCall while
    // the backend runs, so the caller has to run it.
    std::shared_ptr<const zf::headless::PageCall> send(const std::string& window,
                                                       const std::string& command,
                                                       nlohmann::json args) {
        return backend->invoke_from_page(window,
                                         nlohmann::json{{"cmd", command}, {"args", args}}.dump());
    }
    // Sends one command and runs the backend until it is answered, for at most 10 s. A call
    // without an answer is recorded as a failure and gives an empty PageAnswer, so the test goes
    // on without reading from an empty list.
    PageAnswer call(const std::string& command, nlohmann::json args = nlohmann::json::object(),
                    const std::string& window = "main") {
        auto page = send(window, command, std::move(args));
        EXPECT_TRUE(backend->run_until([&] { return !page->answers().empty(); }, 10s)) << command;
        backend->run_until([] { return false; }, 20ms);  // a second answer would show up here
        EXPECT_EQ(page->answers().size(), 1u) << command;
        return page->answers().empty() ? PageAnswer{} : page->answers()[0];
    }
};

// All five names in the first loop get a serviceName, which also shows that the two commands
// without such an argument accept it.
TEST(Router, KnowsExactlyItsSixNames) {
    RouterApp router;
    for (std::string name : {"get_all_services_status", "get_service_status", "start_service",
                             "stop_service", "open_devtools"}) {
        auto answer = router.call(name, {{"serviceName", "ZUNOClubAPI"}});
        EXPECT_TRUE(answer.ok) << name << ": " << answer.text;
    }
    // Routed, and answered by the check itself (the update flow's tests run it).
    EXPECT_EQ(router.call("check_update"),
              (PageAnswer{false, "the updater plugin is not registered"}));
    // Names must match exactly: a different case, a trailing space, a missing or an added letter
    // all fail. The text repeats the name unchanged, so the empty name gives two spaces between
    // "Command" and "not".
    for (std::string name : {"get_all_services", "GET_SERVICE_STATUS", "Start_service",
                             "stop_service ", "open_devtool", "check_updates", "", "plain"}) {
        EXPECT_EQ(router.call(name), (PageAnswer{false, "Command " + name + " not found"}));
    }
}

TEST(Router, AServiceNameThatIsNoTextIsRefusedBeforeAnyServiceCall) {
    RouterApp router;
    for (std::string command : {"get_service_status", "start_service", "stop_service"}) {
        // The argument is in turn absent, null, a number, and present only under its snake_case
        // spelling.
        for (auto args : {nlohmann::json::object(), nlohmann::json{{"serviceName", nullptr}},
                          nlohmann::json{{"serviceName", 7}},
                          nlohmann::json{{"service_name", "ZUNOClubAPI"}}}) {
            auto answer = router.call(command, args);
            EXPECT_FALSE(answer.ok) << command << " " << args;
            EXPECT_NE(answer.text.find("serviceName"), std::string::npos) << answer.text;
            EXPECT_NE(answer.text.find(command), std::string::npos) << answer.text;
        }
    }
    // Opening is noted even when it fails, so an empty list proves that the refusals came first.
    EXPECT_TRUE(router.services.opened().empty());
}

// The failure of the middle service must neither fail the whole answer nor stop the row after it.
TEST(Router, AllServicesGivesThreeRowsInOrderWithAnErrorRowForAFailingOne) {
    RouterApp router({u"ZUNOClubPostgreSQL", u"ZUNOClubWeb"});
    auto answer = router.call("get_all_services_status");
    ASSERT_TRUE(answer.ok) << answer.text;
    std::string missing =
        "Failed to open service 'ZUNOClubAPI': " + std::string(kMissingText) + " (0x80070424)";
    // Both sides are parsed, so the order of fields within a row is free here, while the order of
    // the rows still counts.
    EXPECT_EQ(nlohmann::json::parse(answer.text), nlohmann::json::parse(R"([
        {"name":"ZUNOClubPostgreSQL","display_name":"ZUNOClubPostgreSQL","status":"Running","running":true},
        {"name":"ZUNOClubAPI","display_name":"ZUNOClubAPI","status":"Error: )" +
                                                                        missing +
                                                                        R"(","running":false},
        {"name":"ZUNOClubWeb","display_name":"ZUNOClubWeb","status":"Running","running":true}])"));
    // One service alone has no error row: its failure is the answer.
    EXPECT_EQ(router.call("get_service_status", {{"serviceName", "ZUNOClubAPI"}}),
              (PageAnswer{false, missing}));
}

// Unlike the test of all services, this one compares the raw text, so field order and spacing are
// fixed too. The unknown "extra" argument is ignored.
TEST(Router, ServiceRepliesAreTheirJsonObjects) {
    RouterApp router;
    EXPECT_EQ(
        router.call("get_service_status", {{"serviceName", "ZUNOClubWeb"}, {"extra", 1}}),
        (PageAnswer{
            true,
            R"({"name":"ZUNOClubWeb","display_name":"ZUNOClubWeb","status":"Running","running":true})"}));
    EXPECT_EQ(
        router.call("stop_service", {{"serviceName", "ZUNOClubWeb"}}),
        (PageAnswer{true,
                    R"({"success":true,"message":"Service 'ZUNOClubWeb' stop command sent"})"}));
}

TEST(Router, StartsSentWithoutWaitingRunAtTheSameTime) {
    RouterApp router;
    // Each start now waits for two others. Even if they ran one by one, the three waits of 2 s
    // would end within the 10 s limit, and the test would fail on the count and not on time.
    router.services.starts_to_meet = 3;
    std::vector<std::shared_ptr<const zf::headless::PageCall>> pages;
    for (auto name : {"ZUNOClubPostgreSQL", "ZUNOClubAPI", "ZUNOClubWeb"})
        pages.push_back(router.send("main", "start_service", {{"serviceName", name}}));
    ASSERT_TRUE(router.backend->run_until(
        [&] {
            for (auto& page : pages)
                if (page->answers().empty()) return false;
            return true;
        },
        10s));
    for (auto& page : pages) EXPECT_TRUE(page->answers()[0].ok) << page->answers()[0].text;
    // Two at once are enough, so the test does not depend on three workers being free.
    EXPECT_GE(router.services.most_starting(), 2) << "the starts ran one after the other";
}

TEST(Router, DevtoolsOpenOnTheCallingWindow) {
    RouterApp router;
    EXPECT_EQ(router.call("open_devtools"), (PageAnswer{true, "null"}));
    // A second call is answered and recorded like the first; it does not close the tools again.
    EXPECT_EQ(router.call("open_devtools"), (PageAnswer{true, "null"}));
    EXPECT_EQ(router.backend->actions(), (std::vector<zf::headless::Action>{
                                             {"main", "devtools", ""}, {"main", "devtools", ""}}));
    // A caller that is not a window gets an error.
    EXPECT_FALSE(router.call("open_devtools", nlohmann::json::object(), "no window").ok);
}

}  // namespace
}  // namespace zuno::commands
