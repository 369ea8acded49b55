/*
 * Stands in for the system behind the ServiceManager interface: a test sets the public result,
 * error and state fields, runs an operation on the object, then reads back `calls` and
 * `opened_name`. By default everything succeeds and the service is in state 4. Scripted answers
 * also set the last error, so code that reads it too late gets a different number.
 */
#pragma once
// A service manager that answers from a script and logs every call, to check the algorithms'
// steps, arguments and the order in which they close their handles.

#include <map>
#include <string>
#include <vector>

#include "services/service_manager.h"

namespace zuno::services::testing {

class ScriptedServiceManager : public ServiceManager {
  public:
    // The two handles differ so that the log shows which one was used or closed.
    static constexpr Handle kManager = 7;
    static constexpr Handle kService = 8;

    Handle manager_result = kManager;
    std::uint32_t manager_error = 0;
    Handle service_result = kService;
    std::uint32_t service_error = 0;
    // Shared by start_service and control_stop.
    bool command_result = true;
    std::uint32_t command_error = 0;
    bool query_result = true;
    std::uint32_t query_error = 0;
    std::uint32_t state = 4;  // written even when the query fails, as a careless backend might
    // Keyed by the converted HRESULT, not by the plain last error.
    std::map<std::uint32_t, std::string> messages;

    std::vector<std::string> calls;
    std::u16string opened_name;

    Handle open_sc_manager(std::uint32_t access) override {
        log("open_sc_manager", access);
        return answer(manager_result, manager_error);
    }
    Handle open_service(Handle manager, std::u16string_view name, std::uint32_t access) override {
        opened_name = name;
        // The manager handle is logged in decimal and the mask in hex, as in "open_service 7
        // 0x24".
        log("open_service " + std::to_string(manager), access);
        return answer(service_result, service_error);
    }
    bool start_service(Handle service) override {
        log("start_service", service);
        return answer(command_result, command_error);
    }
    bool control_stop(Handle service) override {
        log("control_stop", service);
        return answer(command_result, command_error);
    }
    bool query_current_state(Handle service, std::uint32_t& out) override {
        log("query_current_state", service);
        out = state;
        return answer(query_result, query_error);
    }
    void close_handle(Handle handle) override {
        log("close_handle", handle);
        last_error_ = 6;  // closing may overwrite the last error
    }
    std::uint32_t last_error() const override { return last_error_; }
    std::optional<std::string> message_for(std::uint32_t hresult) const override {
        const auto found = messages.find(hresult);
        if (found == messages.end()) return std::nullopt;
        return found->second;
    }

  private:
    void log(const std::string& call, std::uintptr_t argument) {
        char hex[24];
        // Needs at most 20 bytes: a space, "0x", 16 digits and the NUL.
        std::snprintf(hex, sizeof hex, " 0x%llx", static_cast<unsigned long long>(argument));
        calls.push_back(call + hex);
    }
    template <class T>
    T answer(T result, std::uint32_t error) {
        // Set on success too, so a query that works replaces the error of the command before it.
        last_error_ = error;
        return result;
    }

    std::uint32_t last_error_ = 0;
};

}  // namespace zuno::services::testing
