#pragma once
// The application object model: builder, plug-ins, handles, windows and the tray.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "context.h"
#include "events.h"
#include "invoke.h"
#include "program_image.h"
#include "result.h"

namespace zf {

class AppCore;
class Backend;
class AppHandle;
struct Invoke;

// A window looked up by label. It stays valid to hold after the window is gone: its
// operations then fail with an error.
class Window {
  public:
    const std::string& label() const { return label_; }

    // Carried out on the main thread; from any other thread the caller waits for the outcome.
    Status send_message(WindowMessage message) const;
    Status eval(std::string_view script) const;
    Status open_devtools() const;

  private:
    friend class AppCore;
    Window(std::weak_ptr<AppCore> core, std::string label, std::uint32_t id)
        : core_(std::move(core)), label_(std::move(label)), id_(id) {}
    std::weak_ptr<AppCore> core_;
    std::string label_;
    std::uint32_t id_;
};

// A plug-in is initialised once, in the order plug-ins were added, before any window exists.
class Plugin {
  public:
    enum class Start { Continue, ExitSuccess };

    virtual ~Plugin() = default;
    virtual std::string_view name() const = 0;
    // `settings` is the plug-in's entry of the configuration, or null when it has none.
    // ExitSuccess ends start-up before any window opens and makes the process exit with 0.
    virtual Expected<Start> initialize(const AppHandle& app, const nlohmann::json& settings) = 0;
    // A page's call of "plugin:" + name() + "|" + `command`, already admitted by the access
    // control. Returns false for a command the plug-in does not have; the page is then told so.
    virtual bool handle_command(std::string_view /*command*/, Invoke& /*invoke*/) { return false; }
    // Script the plug-in runs in the application's own pages, after the bridge is defined and
    // before the page's own scripts; empty for none.
    virtual std::string_view page_script() const { return {}; }
    // A restart lets go of what the new copy of the program must take over (a lock, a socket)
    // before it starts that copy; on the main thread.
    virtual void release_for_restart() {}
    // The new copy could not be started: take back what was let go. ExitSuccess: another copy
    // holds it by now, so this one ends.
    virtual Expected<Start> take_back_after_failed_restart(const AppHandle& /*app*/) {
        return Start::Continue;
    }
};

// Fails only for names the framework keeps for itself.
Status check_plugin_name(std::string_view name);

// An owned handle to the running application; cheap to copy, safe to keep in tasks.
class AppHandle {
  public:
    std::optional<Window> get_webview_window(std::string_view label) const;
    std::optional<Image> default_window_icon() const;
    const ApplicationContext& context() const;
    const std::vector<std::unique_ptr<Plugin>>& plugins() const;
    template <class P>
    P* plugin() const {
        for (auto& p : plugins())
            if (auto* found = dynamic_cast<P*>(p.get())) return found;
        return nullptr;
    }
    // Ends the event loop; the process then exits with `code`. From any thread.
    void exit(int code) const;
    // The program as the system started it (read when the application was built).
    const Expected<ProgramImage>& program() const;
    // Starts the program anew (same executable path, same arguments) once the plug-ins have let
    // go of what the new copy takes over, then ends the event loop with exit code 0. From any
    // thread. On failure this copy goes on running and the plug-ins take back what they held.
    Status restart() const;

    // Runs `fn` on the main thread and returns at once; false once the event loop is gone.
    bool run_on_main_thread(std::function<void()> fn) const;

    // Main thread: opens `uri` in the desktop's default program for it; `done` gets the outcome
    // later, also on the main thread.
    void open_uri(const std::string& uri, std::function<void(Status)> done) const;

    // Sends `payload` as the event `event` to every page listener of that name in every window.
    // From any thread; returns at once. Fails only once the event loop is gone.
    Status emit(std::string_view event, nlohmann::json payload) const;
    // As emit, but the event is sent only if a window labelled `label` exists when it is
    // delivered: the look-up travels with the event, so the caller never waits for the loop.
    Status emit_while_window_exists(std::string_view label, std::string_view event,
                                    nlohmann::json payload) const;
    // As emit_while_window_exists, for a request the user made: when no page listens to the event
    // at delivery (a page still loading), the latest such event is kept and delivered to the first
    // page that listens to it.
    Status emit_until_heard(std::string_view label, std::string_view event,
                            nlohmann::json payload) const;

  private:
    friend class AppCore;
    friend class AppBuilder;
    friend class TrayIconBuilder;
    friend class WeakAppHandle;
    friend int run_event_loop(const AppHandle& app);
    explicit AppHandle(std::shared_ptr<AppCore> core) : core_(std::move(core)) {}
    std::shared_ptr<AppCore> core_;
};

inline AppHandle app_handle_clone(const AppHandle& app) {
    return app;
}

// Refers to the application without keeping it alive: for callbacks that the application
// itself owns, which would otherwise keep it from ever being freed.
class WeakAppHandle {
  public:
    explicit WeakAppHandle(const AppHandle& app);
    std::optional<AppHandle> lock() const;

  private:
    std::weak_ptr<AppCore> core_;
};

struct MenuItem {
    std::string id;
    std::string label;
    bool enabled = true;
    std::optional<std::string> accelerator;

    static Expected<MenuItem> create(const AppHandle& app, std::string id, std::string label,
                                     bool enabled, std::optional<std::string> accelerator);
};

struct Menu {
    std::vector<MenuItem> items;
    static Expected<Menu> with_items(const AppHandle& app, std::vector<MenuItem> items);
};

using MenuEventHandler = std::function<void(const AppHandle&, const MenuEvent&)>;
using TrayIconEventHandler = std::function<void(const AppHandle&, const TrayIconEvent&)>;

// What a tray icon is built from; the pixels are copied in.
struct TraySpec {
    std::vector<std::uint8_t> icon_rgba;
    std::uint32_t icon_width = 0, icon_height = 0;
    std::optional<Menu> menu;
    std::optional<std::string> tooltip;
    MenuEventHandler on_menu_event;
    TrayIconEventHandler on_icon_event;
};

// The icon stays on the notification area for the life of the process, whether or not
// this handle is kept.
struct TrayIcon {
    std::uint32_t id;
};

class TrayIconBuilder {
  public:
    TrayIconBuilder& set_icon(const Image& image);
    TrayIconBuilder& set_menu(Menu menu);
    TrayIconBuilder& set_tooltip(std::string tooltip);
    TrayIconBuilder& on_menu_event(MenuEventHandler handler);
    TrayIconBuilder& on_tray_icon_event(TrayIconEventHandler handler);
    Expected<TrayIcon> build(const AppHandle& app);

  private:
    TraySpec spec_;
};

using WindowEventHandler = std::function<void(const Window&, WindowEvent&)>;
using SetupHandler = std::function<Status(const AppHandle&)>;

// A page's call of a command.
struct Invoke {
    std::string command;
    nlohmann::json args;           // always a JSON object
    std::optional<Window> window;  // the calling window; empty when the caller is not a window
    InvokeResolver resolver;
};
// Takes the page's commands that are not built-in ("plugin:" ...). Returns false for a name it
// does not know; the page's call is then rejected with "Command " + name + " not found".
using InvokeHandler = std::function<bool(Invoke)>;

// The text under `key` of the call's arguments; a missing, null or non-text value is an error
// naming the key and the command.
Expected<std::string> command_arg_string(std::string_view command, std::string_view key,
                                         const Invoke& invoke);
// The window from which the page called.
Expected<Window> command_arg_webview_window(const Invoke& invoke);

class AppBuilder {
  public:
    AppBuilder() = default;
    AppBuilder& add_plugin(std::unique_ptr<Plugin> plugin);
    AppBuilder& on_window_event(WindowEventHandler handler);
    AppBuilder& setup(SetupHandler handler);
    AppBuilder& invoke_handler(InvokeHandler handler);
    // The program that restart() starts and the updater replaces; by default the running one.
    AppBuilder& program(ProgramImage image);

    // Builds the application on the platform's backend and runs its event loop on the calling
    // thread until the application exits. Returns the process exit code, or why it could not
    // be built or run.
    Expected<int> run(ApplicationContext context) &&;

    // Builds the application on the given backend without entering the loop: plug-ins, windows
    // and the set-up step. ExitSuccess from a plug-in gives nullopt.
    Expected<std::optional<AppHandle>> build(ApplicationContext context,
                                             std::unique_ptr<Backend> backend) &&;

  private:
    std::vector<std::unique_ptr<Plugin>> plugins_;
    WindowEventHandler window_event_;
    SetupHandler setup_;
    InvokeHandler invoke_;
    std::optional<ProgramImage> program_;
};

// Runs the event loop of an application made by AppBuilder::build; returns its exit code.
int run_event_loop(const AppHandle& app);

// The platform backend's factory, defined by the backend library the program links.
std::unique_ptr<Backend> make_default_backend();

}  // namespace zf
