// The advapi32 backend against a real service manager (Wine's), on the test service the driver
// registered under the name given as the argument, which must be stopped at the start.
#include <string>
#include <thread>

#include "checks.h"
#include "services/service_manager.h"

using namespace zuno::services;

namespace {

// Win32's SERVICE_STOPPED and SERVICE_RUNNING, as query_current_state reports them.
constexpr std::uint32_t kStopped = 1, kRunning = 4;
// Plain Win32 errors, as last_error gives them. message_for further down takes the HRESULT form
// instead: 1060 is 0x424, hence 0x80070424.
constexpr std::uint32_t kAccessDenied = 5, kInvalidName = 123, kServiceDoesNotExist = 1060,
                        kAlreadyRunning = 1056, kNotActive = 1062;

// Widens byte by byte, which is right for ASCII only.
std::u16string utf16(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

// A start or stop is only accepted at first, so the state has to be polled. A query that fails
// counts as not there yet.
bool reaches(ServiceManager& scm, Handle service, std::uint32_t wanted) {
    return eventually([&] {
        std::uint32_t state = 0;
        return scm.query_current_state(service, state) && state == wanted;
    });
}

// Callers pass the call itself or its outcome as ok, so the call has been made by the time this
// body runs.
void check_refusal(Checks& checks, ServiceManager& scm, bool ok, std::uint32_t wanted_error,
                   std::string_view what) {
    // Read before anything else, so that the printing in expect cannot change the code.
    std::uint32_t error = scm.last_error();
    checks.expect(!ok && error == wanted_error, what, std::to_string(error));
}

}  // namespace

int main(int argc, char** argv) {
    Checks checks;
    if (argc != 2) {
        // Still goes through finish, so the summary line appears and counts one failure.
        checks.expect(false, "usage: win32-service-manager-test SERVICE_NAME");
        return checks.finish();
    }
    ServiceManager& scm = platform_service_manager();
    const std::u16string name = utf16(argv[1]);

    Handle manager = scm.open_sc_manager(kScManagerConnect);
    checks.expect(manager != kNoHandle && manager != kInvalidHandle, "the manager opens",
                  std::to_string(scm.last_error()));

    Handle missing = scm.open_service(manager, u"ZunoNoSuchService", kServiceQueryStatus);
    check_refusal(checks, scm, missing != kNoHandle, kServiceDoesNotExist,
                  "a service that is not installed does not open");

    // An API that takes C strings would stop at the NUL and open the installed service. The
    // backend has to refuse the name with error 123 instead.
    Handle cut = scm.open_service(manager, name + u'\0' + u"more", kServiceQueryStatus);
    check_refusal(checks, scm, cut != kNoHandle, kInvalidName,
                  "a name holding a NUL does not open the service its first part names");

    // One handle with all three rights serves for the rest of the run.
    Handle service =
        scm.open_service(manager, name, kServiceStart | kServiceStop | kServiceQueryStatus);
    std::uint32_t state = 0;
    checks.expect(scm.query_current_state(service, state) && state == kStopped,
                  "the installed service reads as stopped", std::to_string(state));

    checks.expect(scm.start_service(service), "the start is accepted",
                  std::to_string(scm.last_error()));
    checks.expect(reaches(scm, service, kRunning), "the service comes up");
    // The service has to be running by now, or the code would not be 1056.
    check_refusal(checks, scm, scm.start_service(service), kAlreadyRunning,
                  "a second start is refused");
    scm.close_handle(kNoHandle);  // fails itself, and must not replace the refusal's code
    checks.expect(scm.last_error() == kAlreadyRunning,
                  "a failed close leaves the refused call's code",
                  std::to_string(scm.last_error()));
    // Joining at once means the variable is read only after the thread has written it.
    std::uint32_t other_thread_error = 0;
    std::thread([&] {
        scm.open_service(manager, u"ZunoNoSuchService", kServiceQueryStatus);
        other_thread_error = scm.last_error();
    }).join();
    // This thread still has 1056 from the second start, while the other one got 1060.
    checks.expect(scm.last_error() == kAlreadyRunning && other_thread_error == kServiceDoesNotExist,
                  "each thread keeps the code of its own failed call",
                  std::to_string(scm.last_error()) + " here, " +
                      std::to_string(other_thread_error) + " on the other thread");

    // The service is still running here, so the refusal comes from the handle's missing right (5)
    // and not from the state (1062).
    Handle query_only = scm.open_service(manager, name, kServiceQueryStatus);
    check_refusal(checks, scm, scm.control_stop(query_only), kAccessDenied,
                  "a stop through a handle without the stop right is refused");
    scm.close_handle(query_only);

    checks.expect(scm.control_stop(service), "the stop is accepted",
                  std::to_string(scm.last_error()));
    checks.expect(reaches(scm, service, kStopped), "the service goes down");
    // Waiting for the stopped state first makes this 1062 certain; a service still stopping could
    // answer otherwise.
    check_refusal(checks, scm, scm.control_stop(service), kNotActive,
                  "a stop of a stopped service is refused");
    scm.close_handle(service);
    scm.close_handle(manager);

    std::optional<std::string> text = scm.message_for(0x80070424);
    // Only the beginning is compared, so whatever the system puts after it does not matter.
    checks.expect(text && text->rfind("Service does not exist.", 0) == 0,
                  "the system has a message for a missing service", text.value_or("nothing"));
    // A missing text is reported as an empty optional, not as an empty string.
    checks.expect(!scm.message_for(0x2000FFFF), "a code without a message has none",
                  scm.message_for(0x2000FFFF).value_or(""));
    return checks.finish();
}
