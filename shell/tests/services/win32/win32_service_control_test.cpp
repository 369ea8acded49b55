// Query, start and stop over the advapi32 backend against a real service manager (Wine's): the
// driver registered the test service under the first argument (stopped) and the same service in
// its slow-start form under the second.
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "checks.h"
#include "services/service_control.h"

using namespace zuno::services;

namespace {

const std::string kMissing = "ZunoNoSuchService";
const std::string kMissingError =
    "error: Failed to open service 'ZunoNoSuchService': Service does not exist. (0x80070424)";

std::string outcome(const zf::Expected<ServiceActionResult>& result) {
    return result.is_ok() ? service_action_result_json(result.value()) : "error: " + result.error();
}

std::string outcome(const zf::Expected<ServiceStatus>& status) {
    return status.is_ok() ? json_encode_service_status(status.value()) : "error: " + status.error();
}

std::string action_json(bool success, const std::string& message) {
    return service_action_result_json({success, message});
}

std::string state_of(const std::string& name) {
    auto status = query_windows_service(name);
    return status.is_ok() ? status->status : "error: " + status.error();
}

bool reaches(const std::string& name, const std::string& wanted) {
    return eventually([&] { return state_of(name) == wanted; });
}

void check_query(Checks& checks, const std::string& name) {
    checks.expect_equal(outcome(query_windows_service(kMissing)), kMissingError,
                        "querying a service that is not installed");

    // Service names are matched without regard to case; the reply echoes the caller's spelling.
    std::string spelling = name;
    for (char& c : spelling) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    checks.expect_equal(outcome(query_windows_service(spelling)),
                        "{\"name\":\"" + spelling + "\",\"display_name\":\"" + spelling +
                            "\",\"status\":\"Stopped\",\"running\":false}",
                        "querying the stopped service in another spelling");
}

void check_start_and_stop(Checks& checks, const std::string& name) {
    const std::string quoted = "Service '" + name + "' ";
    checks.expect_equal(outcome(start_windows_service(name)),
                        action_json(true, quoted + "start command sent"), "starting");
    checks.expect(reaches(name, "Running"), "the started service comes up", state_of(name));
    checks.expect_equal(outcome(start_windows_service(name)),
                        action_json(true, quoted + "is already running"),
                        "starting a running service");
    checks.expect_equal(outcome(stop_windows_service(name)),
                        action_json(true, quoted + "stop command sent"), "stopping");
    checks.expect(reaches(name, "Stopped"), "the stopped service goes down", state_of(name));
    checks.expect_equal(outcome(stop_windows_service(name)),
                        action_json(true, quoted + "is already stopped"),
                        "stopping a stopped service");
    checks.expect_equal(outcome(stop_windows_service(kMissing)), kMissingError,
                        "stopping a service that is not installed");
}

// Each call keeps its own failure code: calls that fail differently at once must not mix them.
void check_overlapping_calls(Checks& checks, const std::string& name) {
    (void)start_windows_service(name);  // the state reached is what is checked
    checks.expect(reaches(name, "Running"), "the service comes up for overlapping calls");
    const std::string running = action_json(true, "Service '" + name + "' is already running");
    std::vector<std::string> wrong(4);
    std::vector<std::thread> threads;
    for (std::string& seen : wrong) {
        threads.emplace_back([&] {
            for (int i = 0; i < 10 && seen.empty(); ++i) {
                // Wine's service manager may also fail a racing open with error 6; a mix-up
                // shows as a lost code (0x00000000) or as an outcome that is no error at all.
                std::string queried = outcome(query_windows_service(kMissing));
                if (queried != kMissingError &&
                    (!queried.starts_with("error: Failed to open service '" +
                                          std::string(kMissing)) ||
                     queried.find("0x00000000") != std::string::npos))
                    seen = queried;
                // Wine's service manager may refuse a start that races others (seen: error 6);
                // what must never happen is the other thread's code turning up here.
                std::string started = outcome(start_windows_service(name));
                if (started != running && (started.find("0x80070424") != std::string::npos ||
                                           started.find("0x00000000") != std::string::npos))
                    seen = started;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::string& seen : wrong) {
        checks.expect(seen.empty(), "overlapping calls that fail differently", seen);
    }
    (void)stop_windows_service(name);  // the state reached is what is checked
    checks.expect(reaches(name, "Stopped"), "the service goes down after overlapping calls");
}

// A service that is still starting accepts no stop: the refusal carries the system's error.
void check_refused_stop(Checks& checks, const std::string& slow) {
    checks.expect_equal(outcome(start_windows_service(slow)),
                        action_json(true, "Service '" + slow + "' start command sent"),
                        "starting the slow service");
    checks.expect_equal(state_of(slow), "Starting", "the slow service is starting");
    auto refused = stop_windows_service(slow);
    const std::string prefix = "Failed to stop service '" + slow + "': Err(Error { code: HRESULT(";
    bool shaped = refused.is_ok() && !refused->success && refused->message.rfind(prefix, 0) == 0 &&
                  refused->message.ends_with("\" })");
    checks.expect(shaped, "stopping a starting service is refused", outcome(refused));
    checks.expect(reaches(slow, "Running"), "the slow service comes up");
    (void)stop_windows_service(slow);  // the state reached is what is checked
    checks.expect(reaches(slow, "Stopped"), "the slow service goes down");
}

}  // namespace

int main(int argc, char** argv) {
    Checks checks;
    if (argc != 3) {
        checks.expect(false, "usage: win32-service-control-test SERVICE SLOW_SERVICE");
        return checks.finish();
    }
    check_query(checks, argv[1]);
    check_start_and_stop(checks, argv[1]);
    check_overlapping_calls(checks, argv[1]);
    check_refused_stop(checks, argv[2]);
    return checks.finish();
}
