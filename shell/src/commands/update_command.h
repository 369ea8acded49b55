#pragma once
// The command that checks for a newer version, as the tray's "Проверить обновления" does.

#include "core/app.h"
#include "core/runtime.h"
#include "services/service_manager.h"

namespace zuno::commands {

// Starts the update flow for the calling window's application, unless a check is already
// running, whose outcome the page then hears instead. Answers at once with
// {"timeLimitSeconds": N}: the outcome event (update-none, update-available or update-error)
// comes within N seconds. Takes the service manager only to share the router's task shape.
zf::Task check_update(zf::Invoke invoke, services::ServiceManager& manager);

}  // namespace zuno::commands
