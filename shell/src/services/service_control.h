#pragma once
// Query, start and stop one service of the local machine by name. Each call opens the Service
// Control Manager and the service, does its work and closes both handles; nothing is kept
// between calls, so calls may run on any thread and overlap.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "services/service_manager.h"

namespace zuno::services {

struct ServiceStatus {
    std::string name;
    std::string display_name;  // the name again: the configured display name is never read
    std::string status;
    bool running = false;
};

struct ServiceActionResult {
    bool success = false;
    std::string message;
};

// A service already in the wanted state is a success with a message of its own; a refused
// command is a result with success false. Failing to reach the service is the error.
zf::Expected<ServiceActionResult> stop_windows_service(ServiceManager& manager,
                                                       std::string_view name);
zf::Expected<ServiceActionResult> start_windows_service(ServiceManager& manager,
                                                        std::string_view name);
zf::Expected<ServiceStatus> query_windows_service(ServiceManager& manager, std::string_view name);

zf::Expected<ServiceActionResult> stop_windows_service(std::string_view name);
zf::Expected<ServiceActionResult> start_windows_service(std::string_view name);
zf::Expected<ServiceStatus> query_windows_service(std::string_view name);

// "Stopped" ... "Paused" for 1 ... 7, "Unknown (n)" otherwise.
std::string service_state_text(std::uint32_t state);

// The HRESULT of a thread's last error.
std::uint32_t hresult_from_last_error(std::uint32_t last_error);

// The system's message for the code, then the code in parentheses; the code alone when the
// system has no message for it.
std::string plain_error_text(const ServiceManager& manager, std::uint32_t hresult);
// Err(Error { code: HRESULT(0x...), message: "..." }), the message quoted and escaped.
std::string detailed_error_text(const ServiceManager& manager, std::uint32_t hresult);

// Compact JSON objects, keys in field order; the writer is the text the object is appended to.
void serialize_service_status(const ServiceStatus& status, std::string& writer);
std::string json_encode_service_status(const ServiceStatus& status);
std::string service_action_result_json(const ServiceActionResult& result);
std::string json_encode_service_list(const std::vector<ServiceStatus>& list);

}  // namespace zuno::services
