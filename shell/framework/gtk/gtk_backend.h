#pragma once
// The Linux backend: GTK 3 windows hosting WebKitGTK views, the app's content served through a
// custom URI scheme, and an app-indicator tray icon. One class, its parts in one file each:
// gtk_backend.cpp (start, loop, wake-ups, the desktop's programs), gtk_window.cpp (the window
// and its events), gtk_web_view.cpp (the view, its web context and the page bridge),
// gtk_content_scheme.cpp (the app's content as responses), gtk_context_menu.cpp (what the page's
// menu offers) and gtk_tray.cpp (the indicator).

#include <libayatana-appindicator/app-indicator.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/backend.h"

namespace zf::gtk {

struct WindowParts {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
};

struct TrayParts {
    AppIndicator* indicator = nullptr;
    GtkWidget* menu = nullptr;
};

class GtkBackend;

// What a window's or a view's signal handlers get: the backend and the window's id.
struct SignalTarget {
    GtkBackend* backend;
    std::uint32_t id;
};

// A pixbuf that holds a copy of 8-bit RGBA pixels.
GdkPixbuf* pixbuf_from(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height);

// The address of a window's page: a file of the app's own content, where "index.html" is the
// content's root; a full address stays as it is.
std::string content_url(const std::string& page);

// Leaves only the editing actions in the engine's menu for a page; false when none is left, so
// that no menu is shown.
bool keep_editing_actions(WebKitContextMenu* menu);

class GtkBackend : public Backend {
  public:
    void wake() override;

  private:
    Status do_start(const ApplicationContext& context) override;
    Status do_create_window(std::uint32_t id, const WindowConfig& config,
                            std::string_view page_script) override;
    Status do_window_message(std::uint32_t id, WindowMessage message) override;
    Status do_eval(std::uint32_t id, std::string_view script) override;
    Status do_open_devtools(std::uint32_t id) override;
    Status do_create_tray(std::uint32_t id, const TraySpec& spec) override;
    void do_open_uri(const std::string& uri, std::function<void(Status)> done) override;
    void do_run_loop() override;
    void do_quit() override;

    WindowParts* find(std::uint32_t id);

    // Window (gtk_window.cpp).
    GtkWidget* new_window(const WindowConfig& config);
    void set_window_icon(GtkWindow* win);
    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data);
    static void on_destroy(GtkWidget*, gpointer data);
    static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer data);
    static gboolean on_focus(GtkWidget*, GdkEvent*, gpointer data);

    // Web view and bridge (gtk_web_view.cpp).
    void create_web_context();
    WebKitWebView* new_web_view(const WindowConfig& config);
    static void connect_view(WindowParts parts, SignalTarget where, std::string_view page_script);
    static gboolean on_page_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data);
    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data);
    static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type, gpointer data);

    // Content scheme (gtk_content_scheme.cpp).
    void register_content_scheme();
    static void on_content_request(WebKitURISchemeRequest* request, gpointer self);

    // Everything here belongs to the main thread: Backend's calls and the toolkit's signals
    // run there, so none of it needs a lock.
    struct MainThreadState {
        const ApplicationContext* context = nullptr;
        WebKitWebContext* web_context = nullptr;
        std::map<std::uint32_t, WindowParts> windows;
        std::map<std::uint32_t, TrayParts> trays;
        bool quit_requested = false;
    };
    MainThreadState main_;

    // Any thread sets it; the main loop clears it.
    std::atomic<bool> wake_pending_{false};
};

}  // namespace zf::gtk
