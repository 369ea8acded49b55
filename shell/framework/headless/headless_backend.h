#pragma once
// A backend without a display. It records what the application asks of its windows and lets a
// test feed window, tray and menu events in, as the platform would.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/backend.h"

namespace zf::headless {

struct WindowRecord {
    std::uint32_t id;
    WindowConfig config;
    bool visible;
    bool focused = false;
    bool minimized = false;
    std::string page_script;  // what runs before the page's own scripts
};

// One thing a window was asked to do, in order: "show", "hide", "set_focus", "unminimize",
// "eval", "devtools".
struct Action {
    std::string window;
    std::string what;
    std::string detail;  // the script for "eval"
    friend bool operator==(const Action&, const Action&) = default;
};

// What a page got back for one command: the reply's JSON text, or the error text.
struct PageAnswer {
    bool ok;
    std::string text;
    friend bool operator==(const PageAnswer&, const PageAnswer&) = default;
};

// The answers a page's command received, in order; a correct bridge gives exactly one.
class PageCall : public PageReply {
  public:
    void resolve(std::string json) override { answers_.push_back({true, std::move(json)}); }
    void reject(std::string error) override { answers_.push_back({false, std::move(error)}); }
    const std::vector<PageAnswer>& answers() const { return answers_; }

  private:
    std::vector<PageAnswer> answers_;
};

class HeadlessBackend : public Backend {
  public:
    void wake() override;

    // Inspection (main thread).
    std::vector<Action> actions() const;
    void clear_actions();
    const WindowRecord* window(const std::string& label) const;
    const std::map<std::uint32_t, TraySpec>& trays() const { return trays_; }
    const std::vector<std::string>& opened_uris() const { return opened_uris_; }
    bool quit_requested() const { return quit_; }

    // Events as the platform would deliver them (main thread).
    // A close request from the window's frame; returns true when the window stayed open.
    bool request_close(const std::string& label);
    void destroy_window(const std::string& label);
    void choose_menu_item(const std::string& item_id);
    void tray_event(const TrayIconEvent& event);
    void minimize(const std::string& label);
    // The user hid or showed the window earlier, through no request of the application.
    void set_visible(const std::string& label, bool visible);
    HttpResponse fetch(std::string_view url) { return sink().serve_content(url); }
    // The page of window `label` sends {cmd, args} as JSON text; no such window gives a caller
    // that is not a window. Answers arrive through the main thread (run_until).
    std::shared_ptr<const PageCall> invoke_from_page(const std::string& label,
                                                     std::string_view message);
    // The window shows a new page.
    void load_page(const std::string& label);
    // The page of window `label` asks to show another document; true when the window loads it.
    bool navigate(const std::string& label, const Navigation& navigation);
    // Runs the work other threads queue for the main thread until `done` holds; false when
    // `timeout` passed first.
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    // Makes the next create_tray fail, as a platform without a notification area would.
    void fail_tray_creation(std::string why) { tray_failure_ = std::move(why); }

  private:
    Status do_start(const ApplicationContext& context) override;
    Status do_create_window(std::uint32_t id, const WindowConfig& config,
                            std::string_view page_script) override;
    Status do_window_message(std::uint32_t id, WindowMessage message) override;
    Status do_eval(std::uint32_t id, std::string_view script) override;
    Status do_open_devtools(std::uint32_t id) override;
    Status do_create_tray(std::uint32_t id, const TraySpec& spec) override;
    // Records the address and reports success at once.
    void do_open_uri(const std::string& uri, std::function<void(Status)> done) override;
    void do_run_loop() override;
    void do_quit() override;

    WindowRecord* find(std::uint32_t id);
    std::uint32_t id_of(const std::string& label) const;
    void record(std::uint32_t id, std::string what, std::string detail = {});

    std::map<std::uint32_t, WindowRecord> windows_;
    std::map<std::uint32_t, TraySpec> trays_;
    std::vector<Action> actions_;
    std::vector<std::string> opened_uris_;
    std::string tray_failure_;

    std::mutex mutex_;
    std::condition_variable woken_;
    bool pending_wake_ = false;
    bool quit_ = false;
};

}  // namespace zf::headless
