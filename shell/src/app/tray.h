#pragma once
// The tray icon's menu and its two event handlers.

#include "core/app.h"

namespace zuno {

inline constexpr const char* kTrayTooltip = "ZUNO Club Server";
// The "services" entry's event: the console answers it by showing the club services' states
// over whatever page is open. Pages may not emit events, so only the shell sends it. A choice
// made while the page is still loading is kept until the page listens.
inline constexpr const char* kShowServicesEvent = "show-services-status";

// The five-entry menu; a failure to create an item or the menu is fatal.
zf::Menu build_tray_menu(const zf::AppHandle& app);

void handle_menu_event(const zf::AppHandle& app, const zf::MenuEvent& event);

// Only the left button's release over the icon brings the window forward.
void handle_tray_icon_event(const zf::AppHandle& app, const zf::TrayIconEvent& event);

}  // namespace zuno
