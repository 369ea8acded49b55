#pragma once
// What a platform backend provides to the framework core. Every call except wake() is made on
// the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app.h"

namespace zf {

class BackendSink;

class Backend {
  public:
    virtual ~Backend() = default;

    // Brings up the toolkit; `sink` receives the platform's events until the loop has ended.
    virtual Status start(BackendSink& sink, const ApplicationContext& context) = 0;
    // `page_script` runs in the top frame of every page of the application's own content before
    // the page's own scripts; the backend adds its end of the bridge channel.
    virtual Status create_window(std::uint32_t id, const WindowConfig& config,
                                 std::string_view page_script) = 0;
    virtual Status window_message(std::uint32_t id, WindowMessage message) = 0;
    virtual Status eval(std::uint32_t id, std::string_view script) = 0;
    virtual Status open_devtools(std::uint32_t id) = 0;
    virtual Status create_tray(std::uint32_t id, const TraySpec& spec) = 0;
    // Opens `uri` in the desktop's default program for it without blocking the loop; `done`
    // gets the outcome later, on the main thread.
    virtual void open_uri(const std::string& uri, std::function<void(Status)> done) = 0;

    // Runs the loop until quit() is called on the main thread.
    virtual void run_loop() = 0;
    virtual void quit() = 0;
    // From any thread: make the loop call BackendSink::drain_main_queue() soon.
    virtual void wake() = 0;
};

// The framework's side of a backend: where platform events go.
class BackendSink {
  public:
    virtual ~BackendSink() = default;
    virtual void drain_main_queue() = 0;
    // Returns true when the close was cancelled.
    virtual bool window_close_requested(std::uint32_t window) = 0;
    virtual void window_event(std::uint32_t window, WindowEvent::Kind kind) = 0;
    virtual void window_destroyed(std::uint32_t window) = 0;
    virtual void menu_event(std::uint32_t tray, const std::string& item_id) = 0;
    virtual void tray_icon_event(std::uint32_t tray, const TrayIconEvent& event) = 0;
    virtual HttpResponse serve_content(std::string_view url) = 0;
    // A command the window's page sent over the bridge, as the JSON text of {cmd, args}.
    virtual void page_message(std::uint32_t window, std::string_view message,
                              std::shared_ptr<PageReply> reply) = 0;
    // The window has begun showing a new page; the old page's event listeners are gone with it.
    virtual void page_loaded(std::uint32_t window) = 0;
};

}  // namespace zf
