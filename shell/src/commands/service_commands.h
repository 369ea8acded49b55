#pragma once
// The commands over the club server's local services. Each runs as a task on the runtime,
// blocks its worker for the service calls and answers the page exactly once.

#include <array>
#include <string_view>

#include "core/app.h"
#include "core/runtime.h"
#include "services/service_control.h"

namespace zuno::commands {

// The club server's services that get_all_services_status reports, in its order.
inline constexpr std::array<std::string_view, 3> MANAGED_SERVICES = {"ZUNOClubPostgreSQL",
                                                                     "ZUNOClubAPI", "ZUNOClubWeb"};

// The row that stands for a service whose status could not be read.
services::ServiceStatus error_row(std::string_view name, const std::string& error);

zf::Task get_all_services_status(zf::Invoke invoke, services::ServiceManager& manager);
zf::Task get_service_status(zf::Invoke invoke, services::ServiceManager& manager);
zf::Task start_service(zf::Invoke invoke, services::ServiceManager& manager);
zf::Task stop_service(zf::Invoke invoke, services::ServiceManager& manager);

}  // namespace zuno::commands
