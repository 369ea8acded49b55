// The operations over the systemd service manager, against the systemd peer that
// with_systemd_peer.py puts on a private system bus.

#include <gtest/gtest.h>
#include <systemd/sd-bus.h>

#include <cstdlib>
#include <thread>

#include "services/service_control.h"

namespace zuno::services {
namespace {

// The tests compare whole messages, code included. The low half of the HRESULT is the Win32 error:
// 0x424 is 1060.
const std::string kDoesNotExist =
    "The specified service does not exist as an installed service. (0x80070424)";
// 0x7B is Win32 error 123.
const std::string kInvalidName =
    "The filename, directory name, or volume label syntax is incorrect. (0x8007007B)";

// The connection held here only steers the peer and reads its record. The service functions get
// just a service name, so they find the bus by themselves.
class SystemdPeer : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a bus.
    void SetUp() override { ASSERT_GE(sd_bus_open_system(&bus_), 0); }
    void TearDown() override { sd_bus_flush_close_unref(bus_); }

    // A unit "name.service" in the given active state; its jobs fail with refusal if not empty.
    void add_unit(const std::string& name, const char* active_state, const char* refusal = "") {
        // The suffix is added here, so tests use the same bare name for the peer and for the
        // service functions. The temporary string lives until the call returns, which keeps its
        // c_str() valid.
        call("AddUnit", "sss", (name + ".service").c_str(), active_state, refusal);
    }

    std::vector<std::string> asked_units() {
        // A null signature sends the call without arguments.
        sd_bus_message* reply = call("AskedUnits", nullptr);
        std::vector<std::string> units;
        // The array has to be entered before its strings can be read. At its end the read gives 0,
        // which ends the loop; an error is negative and ends it too.
        EXPECT_GE(sd_bus_message_enter_container(reply, 'a', "s"), 0);
        const char* unit = nullptr;
        while (sd_bus_message_read(reply, "s", &unit) > 0) units.emplace_back(unit);
        // The strings read above point into the reply, so it is released only after they have been
        // copied.
        sd_bus_message_unref(reply);
        return units;
    }

    // Gives the state's text or the error's text, so that one comparison covers both outcomes.
    std::string status_of(const std::string& name) {
        auto status = query_windows_service(name);
        return status.is_ok() ? status->status : status.error();
    }

  private:
    // The arguments go on as C varargs and must fit the signature: "sss" takes three const char*,
    // never a std::string.
    template <class... Args>
    sd_bus_message* call(const char* method, const char* signature, Args... args) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        const int r =
            sd_bus_call_method(bus_, "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
                               "test.SystemdPeer", method, &error, &reply, signature, args...);
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_GE(r, 0) << method << ": " << (error.message ? error.message : "");
        // This frees error.message, so it has to come after the line that prints it.
        sd_bus_error_free(&error);
        return reply;
    }

    sd_bus* bus_ = nullptr;
};

TEST_F(SystemdPeer, QueryMapsActiveStatesToServiceStates) {
    // "maintenance" stands for a state without a counterpart: it comes out as state 0 with the
    // number in the text.
    const std::pair<const char*, const char*> cases[] = {
        {"active", "Running"},         {"reloading", "Running"},   {"inactive", "Stopped"},
        {"failed", "Stopped"},         {"activating", "Starting"}, {"deactivating", "Stopping"},
        {"maintenance", "Unknown (0)"}};
    for (const auto& [active_state, text] : cases) {
        // Each state gets a unit of its own, such as "query-active", so no case depends on the one
        // before.
        const std::string name = std::string("query-") + active_state;
        add_unit(name, active_state);
        auto status = query_windows_service(name);
        ASSERT_TRUE(status.is_ok()) << status.error();
        EXPECT_EQ(status->status, text);
        // True for "active" and "reloading" alone; a unit that is still activating does not count
        // as running.
        EXPECT_EQ(status->running, std::string(text) == "Running");
        EXPECT_EQ(status->name, name);
        EXPECT_EQ(status->display_name, name);
    }
}

TEST_F(SystemdPeer, MissingServiceDoesNotExist) {
    EXPECT_EQ(status_of("ZUNOClubAPI"), "Failed to open service 'ZUNOClubAPI': " + kDoesNotExist);
    const auto start = start_windows_service("ZUNOClubAPI");
    // A missing service makes the whole call an error. A refused command, by contrast, gives a
    // result whose success is false.
    ASSERT_FALSE(start.is_ok());
    EXPECT_EQ(start.error(), "Failed to open service 'ZUNOClubAPI': " + kDoesNotExist);
}

// Names that are no unit name never reach the bus.
TEST_F(SystemdPeer, NamesThatAreNoUnitNameAreInvalid) {
    // With ".service" the name has 258 characters, more than the 255 systemd allows.
    const std::string long_name(250, 'a');
    // The record may already hold units from earlier calls, so it is compared with itself and not
    // with an empty list.
    const auto asked_before = asked_units();
    for (const std::string& name : std::vector<std::string>{
             "", "a/b", "../x", "two words", "x\\y", "@x", "x@", "a@b@c", "Dienst-ü", long_name}) {
        EXPECT_EQ(status_of(name), "Failed to open service '" + name + "': " + kInvalidName);
    }
    EXPECT_EQ(asked_units(), asked_before);
    // Counterparts that must pass: an instance name with one "@", and the punctuation a unit name
    // may hold.
    add_unit("getty@tty1", "active");
    add_unit("Club_API.v2:x-1", "inactive");
    EXPECT_EQ(status_of("getty@tty1"), "Running");
    EXPECT_EQ(status_of("Club_API.v2:x-1"), "Stopped");
}

// One unit through start, start again, stop and stop again: each step's message and the state
// the unit is in afterwards.
TEST_F(SystemdPeer, StartAndStop) {
    // The order matters, since each step starts from the state the one before it left.
    const struct Step {
        bool stop;
        const char* message;
        const char* status_after;
    } steps[] = {
        {false, "Service 'club-web' start command sent", "Running"},
        {false, "Service 'club-web' is already running", "Running"},
        {true, "Service 'club-web' stop command sent", "Stopped"},
        {true, "Service 'club-web' is already stopped", "Stopped"},
    };
    // Added once, before the loop, so that the unit's state carries over from step to step.
    add_unit("club-web", "inactive");
    for (const auto& step : steps) {
        auto result =
            step.stop ? stop_windows_service("club-web") : start_windows_service("club-web");
        ASSERT_TRUE(result.is_ok()) << result.error();
        EXPECT_TRUE(result->success);
        EXPECT_EQ(result->message, step.message);
        EXPECT_EQ(status_of("club-web"), step.status_after);
    }
}

TEST_F(SystemdPeer, RefusedCommandsCarryTheWin32Error) {
    // Where refusal is empty, the unit's own state is the reason: one that is starting or stopping
    // takes no stop.
    struct Case {
        const char* active_state;
        const char* refusal;
        bool stop;
        const char* code;
        const char* message;
    } cases[] = {
        {"activating", "", true, "0x80070425",
         "The service cannot accept control messages at this time."},
        {"deactivating", "", true, "0x80070425",
         "The service cannot accept control messages at this time."},
        {"inactive", "org.freedesktop.DBus.Error.AccessDenied", false, "0x80070005",
         "Access is denied."},
        {"active", "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired", true,
         "0x80070005", "Access is denied."},
        {"inactive", "org.freedesktop.systemd1.UnitMasked", false, "0x80070422",
         "The service cannot be started, either because it is disabled or because it has no "
         "enabled devices associated with it."},
        {"inactive", "org.freedesktop.systemd1.JobFailed", false, "0x80070428",
         "An exception occurred in the service when handling the control request."},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string name = "refused-" + std::to_string(n++);
        add_unit(name, c.active_state, c.refusal);
        auto result = c.stop ? stop_windows_service(name) : start_windows_service(name);
        ASSERT_TRUE(result.is_ok()) << result.error();
        EXPECT_FALSE(result->success);
        // The full text for the third case begins: Failed to start service 'refused-2': Err(Error
        // { code: HRESULT(0x80070005), message: "Access is denied."
        EXPECT_EQ(result->message, std::string("Failed to ") + (c.stop ? "stop" : "start") +
                                       " service '" + name + "': Err(Error { code: HRESULT(" +
                                       c.code + "), message: \"" + c.message + "\" })");
    }
}

TEST_F(SystemdPeer, ConcurrentCallsEachUseTheirOwnConnection) {
    add_unit("shared", "active");
    std::vector<std::thread> threads;
    // Sized before the threads start and not grown later, so the references they hold stay valid.
    // Each thread writes its own element, so no lock is needed.
    std::vector<std::string> statuses(8);
    for (auto& status : statuses) {
        threads.emplace_back([&status, this] { status = status_of("shared"); });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(statuses, std::vector<std::string>(8, "Running"));
}

TEST(SystemdBus, UnreachableBusCannotOpenTheManager) {
    const char* address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    // Copied, because the setenv below may invalidate the pointer getenv gave.
    const std::string saved = address ? address : "";
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    auto status = query_windows_service("club-web");
    // Put back before the assertions, since a failing ASSERT leaves the test at once.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", saved.c_str(), 1);
    ASSERT_FALSE(status.is_ok());
    EXPECT_EQ(status.error(), "Failed to open SCM: The RPC server is unavailable. (0x800706BA)");
}

}  // namespace
}  // namespace zuno::services
