/*
 * Carries the application from start-up to exit. AppBuilder::build creates the core, then
 * initializes the plug-ins, starts the backend, opens the windows and runs the set-up handler, in
 * that order; run_event_loop then gives the main thread to the backend until it quits. Window and
 * tray records belong to the main thread, and other threads reach them through AppCore's
 * mutex-guarded queue of functions. Events travel the other way, from the backend through AppCore
 * to the handlers the builder collected. An AppHandle keeps the core alive, whereas a Window
 * refers to it weakly and its calls report an error once the core is gone.
 */
#include "app.h"

#include <future>
#include <iostream>

#include "app_core.h"
#include "page_bridge.h"

namespace zf {

// ---- AppCore -------------------------------------------------------------------------------

AppCore::AppCore(ApplicationContext context, std::unique_ptr<Backend> backend,
                 std::vector<std::unique_ptr<Plugin>> plugins, WindowEventHandler on_window_event,
                 InvokeHandler invoke, Expected<ProgramImage> program)
    : context_(std::move(context)),
      backend_(std::move(backend)),
      plugins_(std::move(plugins)),
      on_window_event_(std::move(on_window_event)),
      invoke_(std::move(invoke)),
      program_(std::move(program)) {}

// Runs before the members are destroyed, so whatever the dropped functions captured is released
// while the backend and plug-ins still exist.
AppCore::~AppCore() {
    close_main_queue();
}

// May be called from threads other than the main one. False means the queue is closed and fn will
// not run; true means it was queued, not that it has run.
bool AppCore::post(std::function<void()> fn) {
    {
        // The test and the push share one lock with close_main_queue, so a function is either
        // refused here or is among those swapped out there; none is left behind in a closed queue.
        std::lock_guard lock(queue_mutex_);
        if (!queue_open_) return false;
        queue_.push_back(std::move(fn));
    }
    // Called after the lock is released, so the main thread does not wake up only to wait for the
    // mutex.
    backend_->wake();
    return true;
}

void AppCore::drain_main_queue() {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    for (;;) {
        // One function is taken at a time and run outside the lock, because it may post again and
        // post takes the same mutex. Work added that way is run in this same pass.
        std::function<void()> fn;
        {
            std::lock_guard lock(queue_mutex_);
            if (queue_.empty()) return;
            fn = std::move(queue_.front());
            queue_.pop_front();
        }
        fn();
    }
}

// Work still queued when the loop ends is dropped; waiters see their promise broken.
void AppCore::close_main_queue() {
    // Declared outside the locked block so that the functions are destroyed after the mutex is
    // released. A captured object whose destructor calls post would otherwise block on it.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(queue_mutex_);
        queue_open_ = false;
        dropped.swap(queue_);
    }
}

// On the main thread fn runs at once, since waiting there for the queue would stop the very thread
// that empties it. On another thread the caller waits, so it must not hold a lock that the main
// thread may need.
Status AppCore::call_on_main(std::function<Status()> fn) {
    if (on_main_thread()) return fn();
    // Shared because std::function requires a copyable target and a promise can only be moved.
    auto promise = std::make_shared<std::promise<Status>>();
    auto outcome = promise->get_future();
    if (!post([promise, fn = std::move(fn)] { promise->set_value(fn()); }))
        return Error{"the event loop has ended"};
    try {
        return outcome.get();
    } catch (const std::future_error&) {
        return Error{"the event loop ended before the operation ran"};
    }
}

std::optional<Window> AppCore::window_by_label(std::string_view label) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    // The map is keyed by id, so the label is searched for. The loop does not stop at a match:
    // were two windows to share a label, the last one visited would be returned.
    std::optional<Window> found;
    for (auto& [id, l] : windows_)
        if (l == label) found = Window(weak_from_this(), l, id);
    return found;
}

// The answer is a snapshot for callers on other threads. The window may close before it is used,
// which is why on_window checks again on each call.
std::optional<Window> AppCore::find_window(std::string_view label) {
    std::optional<Window> found;
    // Once the loop has ended there are no windows, and `found` says so.
    (void)call_on_main([&]() -> Status {
        found = window_by_label(label);
        return {};
    });
    return found;
}

// Ids are handed out by counting up, so the id kept in an old Window does not come to mean a newer
// window.
bool AppCore::window_alive(std::uint32_t id) const {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    return windows_.count(id) != 0;
}

Status AppCore::create_windows() {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    std::string page_script = bridge_script();
    // The bridge script comes first and the plug-ins follow in the order they were added, so their
    // scripts run after the bridge's in every window.
    for (auto& plugin : plugins_) page_script += plugin->page_script();
    for (auto& config : context_.config.windows) {
        if (!config.create) continue;
        std::uint32_t id = next_window_id_++;
        if (auto s = backend_->create_window(id, config, page_script); !s.is_ok())
            return Error{"cannot create window '" + config.label + "': " + s.message(),
                         s.failure().kind};
        // Recorded only after the backend has succeeded. An event it reports while still creating
        // the window finds no entry, and dispatch_window_event drops it.
        windows_[id] = config.label;
    }
    return {};
}

Expected<TrayIcon> AppCore::create_tray(TraySpec spec) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    std::uint32_t id = next_tray_id_++;
    if (auto s = backend_->create_tray(id, spec); !s.is_ok()) return s.failure();
    // The backend has read the spec by now; it is kept because menu_event and tray_icon_event look
    // up their handlers here by tray id.
    trays_[id] = std::move(spec);
    return TrayIcon{id};
}

int AppCore::run_loop() {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    // Lets window_destroyed tell whether there is a loop to quit when the last window goes.
    loop_running_ = true;
    // Runs what plug-ins and set-up posted before the loop existed, without relying on wake-ups
    // sent that early.
    drain_main_queue();
    backend_->run_loop();
    loop_running_ = false;
    // From here on post returns false, so late callers learn that their work will not run.
    close_main_queue();
    return exit_code_.load();
}

void AppCore::request_exit(int code) {
    // Stored before the backend is told to quit, because run_loop reads it after the loop returns.
    // Of several requests, the last code stored counts.
    exit_code_.store(code);
    // The queued function owns a reference, so the core is still there when it runs. That makes
    // the core hold itself through its queue until the function is run or dropped.
    auto self = shared_from_this();
    auto quit = [self] { self->backend_->quit(); };
    if (on_main_thread()) {
        quit();
        return;
    }
    // A request that cannot be queued comes after the loop has ended: the main thread is
    // already on its way out of the process, so there is nothing left to do.
    post(quit);
}

Status AppCore::restart() {
    // Checked before anything is released, so without a program image the plug-ins are left
    // undisturbed.
    if (!program_.is_ok()) return program_.failure();
    return call_on_main([this]() -> Status {
        // A second run of the update flow may finish after the first: one new copy is enough.
        if (restarting_) return {};
        // The new copy initializes the same plug-ins, and one that still found this process
        // holding its place could end the copy at once. They therefore let go before it is
        // started.
        for (auto& plugin : plugins_) plugin->release_for_restart();
        auto started = start_program(program_.value());
        if (started.is_ok()) {
            // Set only after a successful start, so a failed attempt can be repeated.
            restarting_ = true;
            request_exit(0);
            return {};
        }
        for (auto& plugin : plugins_) {
            auto back = plugin->take_back_after_failed_restart(handle());
            // ExitSuccess means the same as at start-up: this process should leave. The remaining
            // plug-ins are still asked, and the caller still receives the failed start as the
            // result.
            if (back.is_ok() && back.value() == Plugin::Start::ExitSuccess) request_exit(0);
        }
        return started;
    });
}

void AppCore::dispatch_window_event(std::uint32_t id, WindowEvent& event) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto it = windows_.find(id);
    // An id can be missing when the event comes before create_windows has recorded it or after
    // window_destroyed has erased it.
    if (it == windows_.end() || !on_window_event_) return;
    on_window_event_(Window(weak_from_this(), it->second, id), event);
}

bool AppCore::window_close_requested(std::uint32_t window) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    // Lives in this frame and the event carries its address, so a handler must decide before it
    // returns and must not keep the pointer. A true result tells the backend that closing was
    // prevented.
    CloseRequest request;
    WindowEvent event{WindowEvent::Kind::CloseRequested, &request};
    dispatch_window_event(window, event);
    return request.prevented();
}

void AppCore::window_event(std::uint32_t window, WindowEvent::Kind kind) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    WindowEvent event{kind};
    dispatch_window_event(window, event);
}

void AppCore::window_destroyed(std::uint32_t window) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    WindowEvent event{WindowEvent::Kind::Destroyed};
    // Sent before the entry is erased, because dispatch_window_event takes the label from it and
    // would otherwise drop the event.
    dispatch_window_event(window, event);
    windows_.erase(window);
    drop_listeners(window);
    // The framework's default: the application ends with its last window.
    if (windows_.empty() && loop_running_) backend_->quit();
}

// `item_id` is the id given to MenuItem::create, and it is all the handler gets to tell the
// entries apart. A tray without a handler ignores the click.
void AppCore::menu_event(std::uint32_t tray, const std::string& item_id) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto it = trays_.find(tray);
    if (it != trays_.end() && it->second.on_menu_event)
        it->second.on_menu_event(handle(), MenuEvent{item_id});
}

void AppCore::tray_icon_event(std::uint32_t tray, const TrayIconEvent& event) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto it = trays_.find(tray);
    if (it != trays_.end() && it->second.on_icon_event) it->second.on_icon_event(handle(), event);
}

HttpResponse AppCore::serve_content(std::string_view url) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    // A context without a content handler is accepted: every URL then gets a 404 with an empty
    // body.
    if (context_.content) return context_.content(url);
    return HttpResponse{404, {{"Content-Type", "text/plain"}}, {}};
}

bool AppCore::navigation_requested(std::uint32_t, const Navigation& navigation) {
    ZF_ASSERT_MAIN_THREAD(on_main_thread());
    auto verdict = decide_navigation(navigation);
    if (verdict == NavigationVerdict::open_in_browser) {
        // The callback may run after `navigation` is gone, so it keeps its own copy of the
        // address.
        std::string url(navigation.url);
        // Nobody waits for the browser: the page that was left behind hears nothing.
        backend_->open_uri(url, [url](const Status& opened) {
            if (!opened.is_ok())
                std::cerr << "cannot open " << url << ": " << describe(opened.failure()) << '\n';
        });
    }
    // An address passed to the browser also gives false here, so the window stays on its present
    // page.
    return verdict == NavigationVerdict::load;
}

// ---- Window ----------------------------------------------------------------------------------

namespace {

// The common path of Window's methods: take a strong reference, move to the main thread, check the
// window, then run the operation. The reference is held until the call returns, so the core cannot
// disappear midway.
template <class Op>
Status on_window(const std::weak_ptr<AppCore>& weak, std::uint32_t id, Op op) {
    auto core = weak.lock();
    if (!core) return Error{"the application has ended"};
    return core->call_on_main([&core, id, &op]() -> Status {
        // Checked on the main thread just before the operation, since the window may have closed
        // while the call was queued.
        if (!core->window_alive(id))
            return Error{"the window no longer exists", ErrorKind::not_found};
        return op(core->backend());
    });
}

}  // namespace

Status Window::send_message(WindowMessage message) const {
    return on_window(core_, id_, [&](Backend& b) { return b.window_message(id_, message); });
}

Status Window::eval(std::string_view script) const {
    std::string copy(script);
    return on_window(core_, id_, [&](Backend& b) { return b.eval(id_, copy); });
}

Status Window::open_devtools() const {
    return on_window(core_, id_, [&](Backend& b) { return b.open_devtools(id_); });
}

std::optional<AppHandle> Window::app() const {
    if (auto core = core_.lock()) return AppHandle(std::move(core));
    return std::nullopt;
}

// ---- AppHandle -------------------------------------------------------------------------------

std::optional<Window> AppHandle::get_webview_window(std::string_view label) const {
    return core_->find_window(label);
}

std::optional<Image> AppHandle::default_window_icon() const {
    return core_->context().default_window_icon;
}

const ApplicationContext& AppHandle::context() const {
    return core_->context();
}

const std::vector<std::unique_ptr<Plugin>>& AppHandle::plugins() const {
    return core_->plugins();
}

// Off the main thread this only queues the request and returns, so code after the call still runs.
// The code given here becomes the result of run_loop.
void AppHandle::exit(int code) const {
    core_->request_exit(code);
}

const Expected<ProgramImage>& AppHandle::program() const {
    return core_->program();
}

Status AppHandle::restart() const {
    return core_->restart();
}

// Meant for objects the core itself owns, such as plug-ins and stored handlers. An AppHandle kept
// there would make the core hold itself alive.
WeakAppHandle::WeakAppHandle(const AppHandle& app) : core_(app.core_) {}

std::optional<AppHandle> WeakAppHandle::lock() const {
    if (auto core = core_.lock()) return AppHandle(std::move(core));
    return std::nullopt;
}

void AppHandle::open_uri(const std::string& uri, std::function<void(Status)> done) const {
    core_->backend().open_uri(uri, std::move(done));
}

// Queues even when called on the main thread, unlike call_on_main, so fn runs later and not inside
// this call.
bool AppHandle::run_on_main_thread(std::function<void()> fn) const {
    return core_->post(std::move(fn));
}

Status AppHandle::emit(std::string_view event, nlohmann::json payload) const {
    return core_->emit(std::string(event), std::move(payload));
}

Status AppHandle::emit_while_window_exists(std::string_view label, std::string_view event,
                                           nlohmann::json payload) const {
    return core_->emit(std::string(event), std::move(payload), std::string(label));
}

Status AppHandle::emit_until_heard(std::string_view label, std::string_view event,
                                   nlohmann::json payload) const {
    return core_->emit(std::string(event), std::move(payload), std::string(label),
                       AppCore::Unheard::kept);
}

Status check_plugin_name(std::string_view name) {
    // Only the word "core" and names with the prefix "core:" are refused, so "corex" passes.
    if (name.empty() || name == "core" || name.starts_with("core:"))
        return Error{"plugin name '" + std::string(name) + "' is reserved",
                     ErrorKind::invalid_argument};
    return {};
}

// ---- Menus and tray ---------------------------------------------------------------------------

Expected<MenuItem> MenuItem::create(const AppHandle&, std::string id, std::string label,
                                    bool enabled, std::optional<std::string> accelerator) {
    // The id is what AppCore::menu_event later reports, so an item without one could not be
    // recognized.
    if (id.empty()) return Error{"a menu item needs an id", ErrorKind::invalid_argument};
    return MenuItem{std::move(id), std::move(label), enabled, std::move(accelerator)};
}

Expected<Menu> Menu::with_items(const AppHandle&, std::vector<MenuItem> items) {
    return Menu{std::move(items)};
}

TrayIconBuilder& TrayIconBuilder::set_icon(const Image& image) {
    // The pixels are copied, so the image may go once this returns. Their number is checked in
    // build, which keeps this call chainable.
    spec_.icon_rgba.assign(image.rgba.begin(), image.rgba.end());
    spec_.icon_width = image.width;
    spec_.icon_height = image.height;
    return *this;
}

TrayIconBuilder& TrayIconBuilder::set_menu(Menu menu) {
    spec_.menu = std::move(menu);
    return *this;
}

TrayIconBuilder& TrayIconBuilder::set_tooltip(std::string tooltip) {
    spec_.tooltip = std::move(tooltip);
    return *this;
}

TrayIconBuilder& TrayIconBuilder::on_menu_event(MenuEventHandler handler) {
    spec_.on_menu_event = std::move(handler);
    return *this;
}

TrayIconBuilder& TrayIconBuilder::on_tray_icon_event(TrayIconEventHandler handler) {
    spec_.on_icon_event = std::move(handler);
    return *this;
}

Expected<TrayIcon> TrayIconBuilder::build(const AppHandle& app) {
    // Starting from size_t makes the whole product size_t rather than 32-bit. An icon of 32 x 32
    // needs exactly 4096 bytes.
    if (spec_.icon_rgba.size() != std::size_t{spec_.icon_width} * spec_.icon_height * 4)
        return Error{"the tray icon's pixels do not match its size", ErrorKind::invalid_argument};
    std::optional<Expected<TrayIcon>> built;
    // A loop that has ended leaves `built` empty, which is reported below.
    (void)app.core_->call_on_main([&]() -> Status {
        // The spec is moved into the tray, so a builder is spent after one build.
        built.emplace(app.core_->create_tray(std::move(spec_)));
        return {};
    });
    if (!built) return Error{"the event loop has ended"};
    return std::move(*built);
}

// ---- Builder --------------------------------------------------------------------------------

AppBuilder& AppBuilder::add_plugin(std::unique_ptr<Plugin> plugin) {
    plugins_.push_back(std::move(plugin));
    return *this;
}

AppBuilder& AppBuilder::on_window_event(WindowEventHandler handler) {
    window_event_ = std::move(handler);
    return *this;
}

AppBuilder& AppBuilder::setup(SetupHandler handler) {
    setup_ = std::move(handler);
    return *this;
}

AppBuilder& AppBuilder::invoke_handler(InvokeHandler handler) {
    invoke_ = std::move(handler);
    return *this;
}

AppBuilder& AppBuilder::program(ProgramImage image) {
    program_ = std::move(image);
    return *this;
}

Expected<std::optional<AppHandle>> AppBuilder::build(ApplicationContext context,
                                                     std::unique_ptr<Backend> backend) && {
    // An image set through program takes precedence over reading one. A failed read does not stop
    // start-up: the error is kept and returned when restart is called.
    auto program = program_ ? Expected<ProgramImage>(std::move(*program_)) : read_program_image();
    auto core =
        std::make_shared<AppCore>(std::move(context), std::move(backend), std::move(plugins_),
                                  std::move(window_event_), std::move(invoke_), std::move(program));
    AppHandle app(core);
    // Work queued by a start-up that does not reach the loop is dropped: nobody waits for it.
    auto stop = [&core](Error why) {
        core->close_main_queue();
        return why;
    };
    // Plug-ins come first, before the toolkit starts: a second instance leaves from here.
    for (auto& plugin : core->plugins()) {
        const auto& all = core->context().config.plugins;
        std::string key(plugin->name());
        // A plug-in without an entry in the configuration receives a null JSON value, so it has to
        // cope with missing settings.
        auto started = plugin->initialize(app, all.contains(key) ? all.at(key) : nlohmann::json());
        if (!started.is_ok()) {
            return stop(Error{"plugin '" + key + "' failed to initialize: " + started.error(),
                              started.failure().kind});
        }
        if (started.value() == Plugin::Start::ExitSuccess) {
            // Leaving this way is not a failure, hence the empty optional, which run turns into
            // exit code 0. Plug-ins later in the list are not initialized.
            core->close_main_queue();
            return std::optional<AppHandle>{};
        }
    }
    if (auto s = core->backend().start(*core, core->context()); !s.is_ok())
        return stop(s.failure());
    // The backend has to be running before it can create windows, and they are created before
    // set-up so that the handler can find them by label. This step asserts the main thread, so
    // build must be called there.
    if (auto s = core->create_windows(); !s.is_ok()) return stop(s.failure());
    if (setup_) {
        if (auto s = setup_(app); !s.is_ok())
            return stop(Error{"setup failed: " + s.message(), s.failure().kind});
    }
    return std::optional<AppHandle>{app};
}

int run_event_loop(const AppHandle& app) {
    return app.core_->run_loop();
}

// Blocks until the loop ends. An error comes from build alone; after that the result is the exit
// code.
Expected<int> AppBuilder::run(ApplicationContext context) && {
    auto built = std::move(*this).build(std::move(context), make_default_backend());
    if (!built.is_ok()) return built.failure();
    if (!built.value()) return 0;
    return run_event_loop(*built.value());
}

}  // namespace zf
