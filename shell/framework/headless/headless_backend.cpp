/*
 * Keeps windows, trays and opened addresses in plain containers: the do_ methods write them and
 * the inspection methods read them. A message to an existing window changes its WindowRecord and
 * then adds an Action in call order. Simulated platform events go the other way, from a label
 * through id_of to the sink. The mutex covers the wake and quit flags, not the containers, which
 * belong to the main thread. Another thread calls wake(), and do_run_loop or run_until then drains
 * the main queue.
 */
#include "headless_backend.h"

namespace zf::headless {

Status HeadlessBackend::do_start(const ApplicationContext&) {
    return {};
}

Status HeadlessBackend::do_create_window(std::uint32_t id, const WindowConfig& config,
                                         std::string_view page_script) {
    // A hidden window never starts focused, even when the configuration asks for focus. An id
    // already in the map has its record replaced.
    windows_[id] = WindowRecord{id,
                                config,
                                config.visible,
                                config.visible && config.focus,
                                false,
                                std::string(page_script)};
    return {};
}

void HeadlessBackend::do_open_uri(const std::string& uri, std::function<void(Status)> done) {
    opened_uris_.push_back(uri);
    // The callback runs inside this call, so the caller must be ready for it before do_open_uri
    // returns.
    done({});
}

// The pointer stays valid while other windows come and go, until this window's own entry is
// erased.
WindowRecord* HeadlessBackend::find(std::uint32_t id) {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : &it->second;
}

// Returns 0 for an unknown label, so 0 must never be a real window id. If two windows share a
// label, the lower id wins because the map is ordered.
std::uint32_t HeadlessBackend::id_of(const std::string& label) const {
    for (auto& [id, w] : windows_)
        if (w.config.label == label) return id;
    return 0;
}

void HeadlessBackend::record(std::uint32_t id, std::string what, std::string detail) {
    // The id must exist, since find's result is used unchecked; the callers test it first.
    actions_.push_back({find(id)->config.label, std::move(what), std::move(detail)});
}

Status HeadlessBackend::do_window_message(std::uint32_t id, WindowMessage message) {
    WindowRecord* w = find(id);
    if (!w) return Error{"no such window", ErrorKind::not_found};
    switch (message) {
        case WindowMessage::Show:
            w->visible = true;
            record(id, "show");
            break;
        case WindowMessage::Hide:
            w->visible = false;
            // Hiding takes the focus away too, while Show does not give it back.
            w->focused = false;
            record(id, "hide");
            break;
        case WindowMessage::SetFocus:
            w->focused = true;
            record(id, "set_focus");
            break;
        case WindowMessage::Unminimize:
            w->minimized = false;
            record(id, "unminimize");
            break;
    }
    return {};
}

Status HeadlessBackend::do_eval(std::uint32_t id, std::string_view script) {
    if (!find(id)) return Error{"no such window", ErrorKind::not_found};
    // The script is not run; its text is kept as the action's detail.
    record(id, "eval", std::string(script));
    return {};
}

Status HeadlessBackend::do_open_devtools(std::uint32_t id) {
    if (!find(id)) return Error{"no such window", ErrorKind::not_found};
    record(id, "devtools");
    return {};
}

Status HeadlessBackend::do_create_tray(std::uint32_t id, const TraySpec& spec) {
    if (!tray_failure_.empty()) return Error{tray_failure_, ErrorKind::platform};
    trays_[id] = spec;
    return {};
}

void HeadlessBackend::do_run_loop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // The flag outlives the notification, so a wake that comes before the wait is not
            // lost. Several wakes before one pass merge into a single drain.
            woken_.wait(lock, [this] { return pending_wake_ || quit_; });
            // Quitting wins over a pending wake, so the loop ends without another drain.
            if (quit_) return;
            // Cleared before draining: a wake that arrives during the drain sets it again and
            // causes another pass.
            pending_wake_ = false;
        }
        // Runs outside the lock, because queued work may itself call wake() or do_quit(), which
        // take the same mutex.
        sink().drain_main_queue();
    }
}

void HeadlessBackend::do_quit() {
    std::lock_guard lock(mutex_);
    quit_ = true;
    woken_.notify_all();
}

void HeadlessBackend::wake() {
    std::lock_guard lock(mutex_);
    pending_wake_ = true;
    woken_.notify_all();
}

std::vector<Action> HeadlessBackend::actions() const {
    return actions_;
}

void HeadlessBackend::clear_actions() {
    actions_.clear();
}

const WindowRecord* HeadlessBackend::window(const std::string& label) const {
    auto id = id_of(label);
    return id ? &windows_.at(id) : nullptr;
}

bool HeadlessBackend::request_close(const std::string& label) {
    auto id = id_of(label);
    if (!id) return false;
    // The sink answers true to keep the window. An unknown label gives false, just as a closed
    // window does.
    if (sink().window_close_requested(id)) return true;
    destroy_window(label);
    return false;
}

void HeadlessBackend::destroy_window(const std::string& label) {
    auto id = id_of(label);
    if (!id) return;
    // The record is gone before the sink hears of it, so lookups made from there no longer find
    // the window.
    windows_.erase(id);
    sink().window_destroyed(id);
}

void HeadlessBackend::choose_menu_item(const std::string& item_id) {
    // The item is sent once for each tray, without checking that the tray's menu contains it.
    for (auto& [id, tray] : trays_) sink().menu_event(id, item_id);
}

void HeadlessBackend::tray_event(const TrayIconEvent& event) {
    for (auto& [id, tray] : trays_) sink().tray_icon_event(id, event);
}

void HeadlessBackend::set_visible(const std::string& label, bool visible) {
    // Changes the state without adding an Action, since the application did not ask for it.
    if (auto id = id_of(label)) windows_.at(id).visible = visible;
}

std::shared_ptr<const PageCall> HeadlessBackend::invoke_from_page(const std::string& label,
                                                                  std::string_view message) {
    auto call = std::make_shared<PageCall>();
    // An unknown label passes id 0 on. The call object is shared with the sink, so answers can
    // still arrive after this method returns.
    sink().page_message(id_of(label), message, call);
    return call;
}

void HeadlessBackend::load_page(const std::string& label) {
    if (auto id = id_of(label)) sink().page_loaded(id);
}

bool HeadlessBackend::navigate(const std::string& label, const Navigation& navigation) {
    return sink().navigation_requested(id_of(label), navigation);
}

bool HeadlessBackend::run_until(const std::function<bool()>& done,
                                std::chrono::milliseconds timeout) {
    // The deadline is fixed once, so wakes do not extend it: with 100 ms and a wake after 40, 60
    // remain.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Draining comes before the first test, so work already queued counts even with a zero
        // timeout.
        sink().drain_main_queue();
        if (done()) return true;
        std::unique_lock lock(mutex_);
        // At the deadline the condition is tested one last time, and that result is returned.
        if (!woken_.wait_until(lock, deadline, [this] { return pending_wake_; })) return done();
        pending_wake_ = false;
    }
}

void HeadlessBackend::minimize(const std::string& label) {
    if (auto id = id_of(label)) windows_.at(id).minimized = true;
}

}  // namespace zf::headless

namespace zf {
std::unique_ptr<Backend> make_default_backend() {
    return std::make_unique<headless::HeadlessBackend>();
}
}  // namespace zf
