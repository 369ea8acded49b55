#pragma once
// What a platform backend provides to the framework core. Every call except wake() is made on
// the main thread, the sink's, and debug builds check that it is.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "app.h"
#include "navigation.h"
#include "thread_check.h"

namespace zf {

class BackendSink;

class Backend {
  public:
    virtual ~Backend() = default;

    // Brings up the toolkit; `sink` receives the platform's events until the loop has ended.
    Status start(BackendSink& sink, const ApplicationContext& context) {
        sink_ = &sink;
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        return do_start(context);
    }
    // `page_script` runs in the top frame of every page of the application's own content before
    // the page's own scripts; the backend adds its end of the bridge channel.
    Status create_window(std::uint32_t id, const WindowConfig& config,
                         std::string_view page_script) {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        return do_create_window(id, config, page_script);
    }
    Status window_message(std::uint32_t id, WindowMessage message) {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        return do_window_message(id, message);
    }
    Status eval(std::uint32_t id, std::string_view script) {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        return do_eval(id, script);
    }
    Status open_devtools(std::uint32_t id) {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        return do_open_devtools(id);
    }
    Status create_tray(std::uint32_t id, const TraySpec& spec) {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        return do_create_tray(id, spec);
    }
    // Opens `uri` in the desktop's default program for it without blocking the loop; `done`
    // gets the outcome later, on the main thread.
    void open_uri(const std::string& uri, std::function<void(Status)> done) {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        do_open_uri(uri, std::move(done));
    }
    // Runs the loop until quit() is called on the main thread.
    void run_loop() {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        do_run_loop();
    }
    void quit() {
        ZF_ASSERT_MAIN_THREAD(on_main_thread());
        do_quit();
    }
    // From any thread: make the loop call BackendSink::drain_main_queue() soon.
    virtual void wake() = 0;

  protected:
    bool on_main_thread() const;
    // Where the platform's events go; set before do_start().
    BackendSink& sink() const { return *sink_; }

  private:
    // What each platform does; the calls above have checked the thread.
    virtual Status do_start(const ApplicationContext& context) = 0;
    virtual Status do_create_window(std::uint32_t id, const WindowConfig& config,
                                    std::string_view page_script) = 0;
    virtual Status do_window_message(std::uint32_t id, WindowMessage message) = 0;
    virtual Status do_eval(std::uint32_t id, std::string_view script) = 0;
    virtual Status do_open_devtools(std::uint32_t id) = 0;
    virtual Status do_create_tray(std::uint32_t id, const TraySpec& spec) = 0;
    virtual void do_open_uri(const std::string& uri, std::function<void(Status)> done) = 0;
    virtual void do_run_loop() = 0;
    virtual void do_quit() = 0;

    BackendSink* sink_ = nullptr;
};

// The framework's side of a backend: where platform events go.
class BackendSink {
  public:
    virtual ~BackendSink() = default;
    // Whether the caller is on the thread that runs the loop and all window work.
    virtual bool on_main_thread() const = 0;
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
    // The window's page asks to show another document, in the window or beside it; true when
    // the window may load it. Sub-frames are asked for here as well.
    virtual bool navigation_requested(std::uint32_t window, const Navigation& navigation) = 0;
};

inline bool Backend::on_main_thread() const {
    return sink_ && sink_->on_main_thread();
}

}  // namespace zf
