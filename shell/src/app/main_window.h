#pragma once
// The handlers that bring window "main" forward or hide it. Each looks the window up by label
// when it runs and does nothing when it is gone; window operations' outcomes are discarded.

#include <string>
#include <vector>

#include "core/app.h"

namespace zuno {

inline constexpr const char* kMainWindow = "main";

// The window-event rule: a close request is turned into hiding unless QUITTING is set.
void handle_window_event(const zf::Window& window, zf::WindowEvent& event);

// The single-instance callback: show, focus and unminimize; a second start's arguments and
// working folder are ignored.
void focus_main_window(const zf::AppHandle& app, const std::vector<std::string>& args,
                       const std::string& cwd);

// Show, then focus window "main" if it exists.
void show_main_window(const zf::AppHandle& app);

}  // namespace zuno
