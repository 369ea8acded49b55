/*
 * Turns window events and activation requests into messages to the window, with QUITTING, defined
 * here and set by the tray's quit entry, deciding whether a close request is left alone.
 */
#include "main_window.h"

#include "quitting.h"

namespace zuno {

std::atomic<bool> QUITTING{false};

void handle_window_event(const zf::Window& window, zf::WindowEvent& event) {
    if (event.kind != zf::WindowEvent::Kind::CloseRequested) return;
    // This check must come before prevent_close: once that is called the window can only hide, and
    // quitting could not close it.
    if (QUITTING.load()) return;
    event.close_request->prevent_close();
    (void)window.send_message(zf::WindowMessage::Hide);
}

void show_main_window(const zf::AppHandle& app) {
    auto window = app.get_webview_window(kMainWindow);
    if (!window) return;
    (void)window->send_message(zf::WindowMessage::Show);
    (void)window->send_message(zf::WindowMessage::SetFocus);
}

void focus_main_window(const zf::AppHandle& app, const std::vector<std::string>&,
                       const std::string&) {
    auto window = app.get_webview_window(kMainWindow);
    if (!window) return;
    (void)window->send_message(zf::WindowMessage::Show);
    (void)window->send_message(zf::WindowMessage::SetFocus);
    (void)window->send_message(zf::WindowMessage::Unminimize);
}

}  // namespace zuno
