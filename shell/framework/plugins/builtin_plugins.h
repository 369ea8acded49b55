#pragma once
// The framework's plug-ins that live on the page bridge: link opening and dialogs.

#include <memory>

#include "core/app.h"

namespace zf {

// "plugin:shell|open" opens an http, https, mailto or tel address in the desktop's default
// program; its page script sends it for a click on a link that targets "_blank".
std::unique_ptr<Plugin> shell_open_plugin();
// Its page script turns the page's alert and confirm into "plugin:dialog|message" and
// "plugin:dialog|confirm".
std::unique_ptr<Plugin> dialog_plugin();

}  // namespace zf
