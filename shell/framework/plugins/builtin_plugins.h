#pragma once
// The framework's plug-ins whose services arrive with the page bridge: they take their place in
// the start-up order now, so that order is the one the application states.

#include <memory>

#include "core/app.h"

namespace zf {

std::unique_ptr<Plugin> shell_open_plugin();  // opens links in the system browser
std::unique_ptr<Plugin> dialog_plugin();      // native message and file dialogs

}  // namespace zf
