/*
 * Answers the page's service commands by calling the service functions and encoding their results
 * as JSON. The three commands for one service differ only in the operation and encoder they hand
 * to answer_for_service. The list command instead goes through MANAGED_SERVICES and puts a failure
 * into its row.
 */
#include "commands/service_commands.h"

#include <vector>

namespace zuno::commands {
namespace {

using services::ServiceManager;

// The steps the one-service commands share: read serviceName, run the operation on it and
// answer with its JSON, or with the error text unchanged.
template <class Result>
void answer_for_service(const zf::Invoke& invoke, ServiceManager& manager,
                        zf::Expected<Result> (*operation)(ServiceManager&, std::string_view),
                        std::string (*to_json)(const Result&)) {
    // A missing or unusable serviceName rejects the call here, before any service is touched. Each
    // early return keeps the call from being answered twice.
    auto name = zf::command_arg_string(invoke.command, "serviceName", invoke);
    if (!name.is_ok()) return invoke.resolver.reject(name.error());
    auto outcome = operation(manager, name.value());
    if (!outcome.is_ok()) return invoke.resolver.reject(outcome.error());
    invoke.resolver.resolve(to_json(outcome.value()));
}

}  // namespace

services::ServiceStatus error_row(std::string_view name, const std::string& error) {
    // For "ZUNOClubAPI" and the error "denied" the row holds the name twice, then "Error: denied"
    // and false.
    return {std::string(name), std::string(name), "Error: " + error, false};
}

zf::Task get_all_services_status(zf::Invoke invoke, ServiceManager& manager) {
    std::vector<services::ServiceStatus> rows;
    for (auto name : MANAGED_SERVICES) {
        auto status = services::query_windows_service(manager, name);
        // One unreadable service does not fail the call: the page still gets one row for each
        // managed service, in order.
        rows.push_back(status.is_ok() ? std::move(status.value())
                                      : error_row(name, status.error()));
    }
    invoke.resolver.resolve(services::json_encode_service_list(rows));
    co_return;
}

zf::Task get_service_status(zf::Invoke invoke, ServiceManager& manager) {
    answer_for_service<services::ServiceStatus>(invoke, manager, services::query_windows_service,
                                                services::json_encode_service_status);
    // The body awaits nothing, and this co_return is what makes the function a coroutine.
    co_return;
}

zf::Task start_service(zf::Invoke invoke, ServiceManager& manager) {
    answer_for_service<services::ServiceActionResult>(
        invoke, manager, services::start_windows_service, services::service_action_result_json);
    co_return;
}

zf::Task stop_service(zf::Invoke invoke, ServiceManager& manager) {
    answer_for_service<services::ServiceActionResult>(
        invoke, manager, services::stop_windows_service, services::service_action_result_json);
    co_return;
}

}  // namespace zuno::commands
