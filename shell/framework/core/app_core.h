#pragma once
// The shared state behind AppHandle. Internal to the framework.

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "app.h"
#include "backend.h"
#include "thread_check.h"

namespace zf {

class AppCore : public BackendSink, public std::enable_shared_from_this<AppCore> {
  public:
    AppCore(ApplicationContext context, std::unique_ptr<Backend> backend,
            std::vector<std::unique_ptr<Plugin>> plugins, WindowEventHandler on_window_event,
            InvokeHandler invoke, Expected<ProgramImage> program);
    ~AppCore() override;

    const ApplicationContext& context() const { return context_; }
    const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }
    const Expected<ProgramImage>& program() const { return program_; }
    Backend& backend() { return *backend_; }
    AppHandle handle() { return AppHandle(shared_from_this()); }

    // The main thread is the one that made the application.
    bool on_main_thread() const override { return std::this_thread::get_id() == main_thread_; }
    // Queues `fn` for the main thread; false once the loop has ended.
    bool post(std::function<void()> fn);
    // Runs `fn` on the main thread and waits for its outcome.
    Status call_on_main(std::function<Status()> fn);

    std::optional<Window> find_window(std::string_view label);
    Status create_windows();
    Expected<TrayIcon> create_tray(TraySpec spec);

    int run_loop();
    // Drops queued work and refuses more; waiters see their outcome as an error.
    void close_main_queue();
    void request_exit(int code);
    Status restart();

    // BackendSink
    void drain_main_queue() override;
    bool window_close_requested(std::uint32_t window) override;
    void window_event(std::uint32_t window, WindowEvent::Kind kind) override;
    void window_destroyed(std::uint32_t window) override;
    void menu_event(std::uint32_t tray, const std::string& item_id) override;
    void tray_icon_event(std::uint32_t tray, const TrayIconEvent& event) override;
    HttpResponse serve_content(std::string_view url) override;
    void page_message(std::uint32_t window, std::string_view message,
                      std::shared_ptr<PageReply> reply) override;
    void page_loaded(std::uint32_t window) override;
    bool navigation_requested(std::uint32_t window, const Navigation& navigation) override;

    // What becomes of an event that no page listens to when it is delivered.
    enum class Unheard { dropped, kept };
    // From any thread: queue delivery of the event to its listeners; with `while_window`, only
    // while a window of that label exists at delivery.
    Status emit(std::string event, nlohmann::json payload,
                std::optional<std::string> while_window = std::nullopt,
                Unheard unheard = Unheard::dropped);

    // Main thread: the window a backend id refers to, if it still exists.
    bool window_alive(std::uint32_t id) const;

  private:
    void dispatch_window_event(std::uint32_t window, WindowEvent& event);
    std::optional<Window> window_by_id(std::uint32_t id);
    std::optional<Window> window_by_label(std::string_view label);
    void route_builtin_command(Invoke invoke);
    void listen(Invoke& invoke);
    void unlisten(Invoke& invoke);
    // Whether any page listens to the event.
    bool deliver_event(const std::string& event, const nlohmann::json& payload);
    void deliver_to(std::uint64_t id, const std::string& event, const nlohmann::json& payload);
    void drop_listeners(std::uint32_t window);

    ApplicationContext context_;
    std::unique_ptr<Backend> backend_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
    WindowEventHandler on_window_event_;
    InvokeHandler invoke_;
    const Expected<ProgramImage> program_;
    std::thread::id main_thread_ = std::this_thread::get_id();

    std::mutex queue_mutex_;
    std::deque<std::function<void()>> queue_;
    bool queue_open_ = true;

    // Main-thread state.
    std::map<std::uint32_t, std::string> windows_;  // live windows: id -> label
    std::uint32_t next_window_id_ = 1;
    std::map<std::uint32_t, TraySpec> trays_;
    std::uint32_t next_tray_id_ = 1;
    // A page's subscription to an event: the window, the event name, the page's callback.
    struct Listener {
        std::uint32_t window;
        std::string event;
        std::uint64_t handler;
    };
    std::map<std::uint64_t, Listener> listeners_;  // by event id
    std::map<std::string, nlohmann::json> kept_events_;  // unheard, by event name: the payload
    std::uint64_t next_event_id_ = 1;
    std::atomic<int> exit_code_{0};
    bool loop_running_ = false;
    bool restarting_ = false;  // the new copy runs; this one is ending
};

}  // namespace zf
