/*
 * Runs start, stop and status requests for one named service over the ServiceManager interface,
 * and writes the results as JSON. Start and stop share run_command, which a Command record steers;
 * OpenHandles opens the manager and then the service for each request and closes them on the way
 * out. Failing to open either one comes back as an error, while a refused command is a normal
 * result that carries the system's message. Error codes pass through hresult_from_last_error
 * before they are turned into text. The overloads without a manager use the platform's own.
 */
#include "services/service_control.h"

#include <cstdio>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "context/text_decoding.h"

// Kept free of platform headers: the same algorithms build for Windows and for Linux.

namespace zuno::services {
namespace {

// Objects keep their keys in the order they are written.
using Json = nlohmann::ordered_json;

// Start and stop also ask for the right to query status, because run_command reads the state after
// a refusal to tell "already there" from a real failure.
constexpr std::uint32_t kAccessForStop = kServiceStop | kServiceQueryStatus;
constexpr std::uint32_t kAccessForStart = kServiceStart | kServiceQueryStatus;
constexpr std::uint32_t kAccessForQuery = kServiceQueryStatus | kServiceQueryConfig;
constexpr std::uint32_t kStateStopped = 1;
constexpr std::uint32_t kStateRunning = 4;
// The Win32 codes that say more than "it failed".
constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorServiceDoesNotExist = 1060;

// Both "no handle" values must be tested, since a backend may report a failed open with either
// one.
bool is_valid(Handle handle) {
    return handle != kNoHandle && handle != kInvalidHandle;
}

// Always eight digits, padded with zeros, so the buffer holds "0x", the digits and the terminator:
// 11 characters.
std::string hex_code(std::uint32_t hresult) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hresult));
    return text;
}

// Trailing blanks and line ends are cut so that the text can be followed by more on the same line.
// A missing message and one of blanks alone both come out empty, which plain_error_text takes as
// "no message".
std::string system_message(const ServiceManager& manager, std::uint32_t hresult) {
    std::string message = manager.message_for(hresult).value_or("");
    const auto end = message.find_last_not_of(" \t\r\n\v\f");
    message.erase(end == std::string::npos ? 0 : end + 1);
    return message;
}

// The name as messages show it: whole and unchanged, between single quotes. Built in place: gcc
// takes a sum of a literal and a string here for overlapping copies (-Wrestrict).
std::string quoted_name(std::string_view name) {
    std::string quoted;
    quoted.reserve(name.size() + 2);
    return quoted.append("'").append(name).append("'");
}

// The open manager and service of one call, closed service first whichever way the call ends.
class OpenHandles {
  public:
    // Holds the manager by reference, so the manager must outlive this object. Copying is deleted
    // because two copies would close the same handles twice.
    explicit OpenHandles(ServiceManager& manager) : manager_(manager) {}
    OpenHandles(const OpenHandles&) = delete;
    OpenHandles& operator=(const OpenHandles&) = delete;
    ~OpenHandles() {
        if (is_valid(service_)) manager_.close_handle(service_);
        if (is_valid(sc_manager_)) manager_.close_handle(sc_manager_);
    }

    // The error when the manager or the service cannot be opened.
    std::optional<zf::Error> open(std::string_view name, std::uint32_t access) {
        sc_manager_ = manager_.open_sc_manager(kScManagerConnect);
        // When this fails, or the service open below does, the fields still show what was opened,
        // and the destructor closes just that.
        if (!is_valid(sc_manager_)) return last_error("Failed to open SCM: ");
        service_ = manager_.open_service(sc_manager_, utf16_from_utf8(name), access);
        if (!is_valid(service_)) {
            return last_error("Failed to open service " + quoted_name(name) + ": ");
        }
        return std::nullopt;
    }

    Handle service() const { return service_; }

  private:
    // Must run straight after the failed call, before another manager call can replace the code.
    // The kind lets callers tell a missing service (1060) and denied access (5) from other
    // platform failures without reading the text.
    zf::Error last_error(const std::string& context,
                         zf::SourceLocation where = zf::SourceLocation::current()) const {
        const std::uint32_t code = manager_.last_error();
        const zf::ErrorKind kind = code == kErrorServiceDoesNotExist ? zf::ErrorKind::not_found
                                   : code == kErrorAccessDenied      ? zf::ErrorKind::refused
                                                                     : zf::ErrorKind::platform;
        return zf::Error{context + plain_error_text(manager_, hresult_from_last_error(code)), kind,
                         where};
    }

    ServiceManager& manager_;
    Handle sc_manager_ = kNoHandle;
    Handle service_ = kNoHandle;
};

// What differs between start and stop. `wanted_state` is the state in which a refused command
// still counts as success.
struct Command {
    std::uint32_t access;
    // A pointer to a virtual member: the call through it reaches the backend's override.
    bool (ServiceManager::*send)(Handle);
    std::uint32_t wanted_state;
    const char* verb;          // "stop", "start"
    const char* already_text;  // "stopped", "running"
};

// Sends the command and, only if it is refused, looks at the state. Success means that the command
// was accepted, not that the service has reached the wanted state.
zf::Expected<ServiceActionResult> run_command(ServiceManager& manager, std::string_view name,
                                              const Command& command) {
    OpenHandles handles(manager);
    // The error text is complete by now, so closing the handles on return cannot change it.
    if (auto error = handles.open(name, command.access)) return std::move(*error);
    const std::string shown_name = quoted_name(name);
    if ((manager.*command.send)(handles.service())) {
        return ServiceActionResult{true,
                                   "Service " + shown_name + " " + command.verb + " command sent"};
    }
    // Saved before the state query, which may fail itself and overwrite the last error.
    const std::uint32_t refused = hresult_from_last_error(manager.last_error());
    std::uint32_t state = 0;
    // 0 is no wanted state, so a failed query can never turn a refusal into "already running" or
    // "already stopped".
    if (!manager.query_current_state(handles.service(), state)) state = 0;
    // Stopping a stopped service ends here with success. Starting one that is still in state 2
    // does not, since 2 is not 4, and is reported as a failure below.
    if (state == command.wanted_state) {
        return ServiceActionResult{true,
                                   "Service " + shown_name + " is already " + command.already_text};
    }
    return ServiceActionResult{false, "Failed to " + std::string(command.verb) + " service " +
                                          shown_name + ": " +
                                          detailed_error_text(manager, refused)};
}

}  // namespace

std::string service_state_text(std::uint32_t state) {
    static const char* const texts[] = {"Stopped",    "Starting", "Stopping", "Running",
                                        "Continuing", "Pausing",  "Paused"};
    // States count from 1 and the array from 0, so 4 reads texts[3], "Running". The range test
    // also keeps 0 from wrapping around to a huge index.
    if (state >= 1 && state <= 7) return texts[state - 1];
    return "Unknown (" + std::to_string(state) + ")";
}

// Zero, and values with the top bit set, which are HRESULTs already, pass unchanged. Other codes
// keep their low 16 bits under 0x8007: 1060 is 0x424 and becomes 0x80070424.
std::uint32_t hresult_from_last_error(std::uint32_t last_error) {
    if (last_error == 0 || (last_error & 0x80000000u) != 0) return last_error;
    return 0x80070000u | (last_error & 0xFFFFu);
}

std::string plain_error_text(const ServiceManager& manager, std::uint32_t hresult) {
    const std::string message = system_message(manager, hresult);
    if (message.empty()) return hex_code(hresult);
    return message + " (" + hex_code(hresult) + ")";
}

// Unlike plain_error_text, this keeps its full shape when the system has no message: the quotes
// are then empty.
std::string detailed_error_text(const ServiceManager& manager, std::uint32_t hresult) {
    return "Err(Error { code: HRESULT(" + hex_code(hresult) +
           "), message: " + quoted_escaped(system_message(manager, hresult)) + " })";
}

zf::Expected<ServiceActionResult> stop_windows_service(ServiceManager& manager,
                                                       std::string_view name) {
    return run_command(
        manager, name,
        {kAccessForStop, &ServiceManager::control_stop, kStateStopped, "stop", "stopped"});
}

zf::Expected<ServiceActionResult> start_windows_service(ServiceManager& manager,
                                                        std::string_view name) {
    return run_command(
        manager, name,
        {kAccessForStart, &ServiceManager::start_service, kStateRunning, "start", "running"});
}

// Fails both when the service cannot be opened and when its state cannot be read. A state outside
// 1 to 7 is no failure: it gives "Unknown (n)" and running false.
zf::Expected<ServiceStatus> query_windows_service(ServiceManager& manager, std::string_view name) {
    OpenHandles handles(manager);
    if (auto error = handles.open(name, kAccessForQuery)) return std::move(*error);
    std::uint32_t state = 0;
    if (!manager.query_current_state(handles.service(), state)) {
        return zf::Error{"Failed to query service status", zf::ErrorKind::platform};
    }
    // Only state 4 counts as running; starting, continuing and paused services do not.
    return ServiceStatus{std::string(name), std::string(name), service_state_text(state),
                         state == kStateRunning};
}

zf::Expected<ServiceActionResult> stop_windows_service(std::string_view name) {
    return stop_windows_service(platform_service_manager(), name);
}

zf::Expected<ServiceActionResult> start_windows_service(std::string_view name) {
    return start_windows_service(platform_service_manager(), name);
}

zf::Expected<ServiceStatus> query_windows_service(std::string_view name) {
    return query_windows_service(platform_service_manager(), name);
}

namespace {

// A list of pairs that each begin with a string becomes a JSON object, and the ordered type keeps
// the keys in this order.
Json service_status_object(const ServiceStatus& status) {
    return {{"name", status.name},
            {"display_name", status.display_name},
            {"status", status.status},
            {"running", status.running}};
}

// Compact; text that is not UTF-8 is written with U+FFFD rather than refused.
std::string compact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// Adds no separator and keeps what the writer already holds, so a caller that writes several
// objects must put the commas in itself.
void serialize_service_status(const ServiceStatus& status, std::string& writer) {
    writer += compact(service_status_object(status));
}

std::string json_encode_service_status(const ServiceStatus& status) {
    return compact(service_status_object(status));
}

std::string json_encode_service_list(const std::vector<ServiceStatus>& list) {
    // Made an array explicitly so that an empty list is written as [] and not as null.
    Json rows = Json::array();
    for (const auto& status : list) rows.push_back(service_status_object(status));
    return compact(rows);
}

std::string service_action_result_json(const ServiceActionResult& result) {
    return compact(Json{{"success", result.success}, {"message", result.message}});
}

}  // namespace zuno::services
