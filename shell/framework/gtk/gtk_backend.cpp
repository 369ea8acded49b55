// The Linux backend: GTK 3 windows hosting WebKitGTK views, the app's content served through a
// custom URI scheme, and an app-indicator tray icon.

#include <libayatana-appindicator/app-indicator.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/backend.h"
#include "core/page_bridge.h"

namespace zf::gtk {
namespace {

struct WindowParts {
    GtkWidget* window = nullptr;
    WebKitWebView* view = nullptr;
};

struct TrayParts {
    AppIndicator* indicator = nullptr;
    GtkWidget* menu = nullptr;
};

// A window's page: a file of the app's own content, where "index.html" is the content's root.
std::string content_url(const std::string& page) {
    if (page.find("://") != std::string::npos) return page;
    if (page == "index.html") return std::string(kContentOrigin) + "/";
    return std::string(kContentOrigin) + "/" + page;
}

// Holds a page's message reply until the core answers it, always on the main thread. The last
// owner may be a worker thread, so the references are given back through the main loop.
class GtkPageReply : public PageReply {
  public:
    GtkPageReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)),
          context_(JSC_CONTEXT(g_object_ref(context))) {}
    ~GtkPageReply() override {
        struct Refs {
            WebKitScriptMessageReply* reply;
            JSCContext* context;
        };
        g_idle_add(
            [](gpointer data) -> gboolean {
                auto* refs = static_cast<Refs*>(data);
                webkit_script_message_reply_unref(refs->reply);
                g_object_unref(refs->context);
                delete refs;
                return G_SOURCE_REMOVE;
            },
            new Refs{reply_, context_});
    }
    // The JSON travels as text; the bridge script parses it in the page.
    void resolve(std::string json) override {
        JSCValue* value = jsc_value_new_string(context_, json.c_str());
        webkit_script_message_reply_return_value(reply_, value);
        g_object_unref(value);
    }
    void reject(std::string error) override {
        webkit_script_message_reply_return_error_message(reply_, error.c_str());
    }

  private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
};

// The script world that holds the bridge's message channel.
constexpr const char* kBridgeWorld = "zuno-bridge";

// Runs in kBridgeWorld of the top frame: passes the page's calls from its message port to the
// channel and the answers back. Only the application's own content gets the port.
std::string bridge_relay_script() {
    return with_content_origin(R"js((() => {
  const origin = @ORIGIN@;
  const channel = window.webkit && window.webkit.messageHandlers.zuno;
  if (!channel || window !== window.top || location.origin !== origin) return;
  const errorText = (error) => typeof error === 'string' ? error
    : error && error.message !== undefined ? error.message : String(error);
  const ports = new MessageChannel();
  ports.port1.onmessage = ({ data }) => {
    const id = data && data.id;
    new Promise((resolve) => resolve(channel.postMessage({ cmd: data.cmd, args: data.args }))).then(
      (value) => ports.port1.postMessage({ id, ok: true, value }),
      (error) => ports.port1.postMessage({ id, ok: false, error: errorText(error) }));
  };
  window.postMessage({ zunoBridgePort: true }, origin, [ports.port2]);
})();
)js");
}

class GtkBackend;

struct SignalTarget {
    GtkBackend* backend;
    std::uint32_t id;
};

class GtkBackend : public Backend {
  public:
    Status do_start(BackendSink& sink, const ApplicationContext& context) override {
        sink_ = &sink;
        context_ = &context;
        if (!gtk_init_check(nullptr, nullptr))
            return Error{"cannot open display", ErrorKind::platform};
        for (auto& w : context.config.windows)
            if (w.theme == Theme::Dark)
                g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE,
                             nullptr);
        create_web_context();
        return {};
    }

    Status do_create_window(std::uint32_t id, const WindowConfig& config,
                            std::string_view page_script) override {
        WindowParts parts;
        parts.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWindow* win = GTK_WINDOW(parts.window);
        gtk_window_set_title(win, config.title.c_str());
        auto [width, height] = initial_size(config);
        gtk_window_set_default_size(win, width, height);
        set_size_limits(win, config);
        if (config.center) center_on_screen(win, width, height);
        gtk_window_set_resizable(win, config.resizable);
        gtk_window_set_deletable(win, config.closable);
        gtk_window_set_decorated(win, config.decorations);
        gtk_window_set_skip_taskbar_hint(win, config.skip_taskbar);
        gtk_window_set_keep_above(win, config.always_on_top);
        gtk_window_set_keep_below(win, config.always_on_bottom);
        if (config.visible_on_all_workspaces) gtk_window_stick(win);
        if (config.maximized) gtk_window_maximize(win);
        if (config.fullscreen) gtk_window_fullscreen(win);
        set_window_icon(win);

        parts.view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
#ifdef ZF_AUTOMATION
                                                  "is-controlled-by-automation", TRUE,
#endif
                                                  nullptr));
        WebKitSettings* settings = webkit_web_view_get_settings(parts.view);
        webkit_settings_set_enable_javascript(settings, config.javascript);
        // The developer tools are opened on the application's request only.
        webkit_settings_set_enable_developer_extras(settings, TRUE);
        // Page errors reach the process's standard output, where test logs collect them.
        webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
        gtk_container_add(GTK_CONTAINER(parts.window), GTK_WIDGET(parts.view));

        connect_bridge(parts.view, SignalTarget{this, id}, page_script);
        auto* target = new SignalTarget{this, id};
        g_object_set_data_full(G_OBJECT(parts.window), "zf-target", target,
                               [](gpointer p) { delete static_cast<SignalTarget*>(p); });
        g_signal_connect(parts.window, "delete-event", G_CALLBACK(on_delete), target);
        g_signal_connect(parts.window, "destroy", G_CALLBACK(on_destroy), target);
        g_signal_connect(parts.window, "configure-event", G_CALLBACK(on_configure), target);
        g_signal_connect(parts.window, "focus-in-event", G_CALLBACK(on_focus), target);
        g_signal_connect(parts.view, "web-process-terminated", G_CALLBACK(on_web_process_gone),
                         nullptr);
        g_signal_connect(parts.view, "close", G_CALLBACK(on_view_close), parts.window);

        windows_[id] = parts;
        webkit_web_view_load_uri(parts.view, content_url(config.url).c_str());
        gtk_widget_show(GTK_WIDGET(parts.view));
        if (config.visible) {
            gtk_widget_show(parts.window);
            if (config.focus) gtk_window_present(win);
        }
        return {};
    }

    Status do_window_message(std::uint32_t id, WindowMessage message) override {
        auto* parts = find(id);
        if (!parts) return Error{"no such window", ErrorKind::not_found};
        GtkWindow* win = GTK_WINDOW(parts->window);
        switch (message) {
            case WindowMessage::Show:
                gtk_widget_show(parts->window);
                break;
            case WindowMessage::Hide:
                gtk_widget_hide(parts->window);
                break;
            case WindowMessage::SetFocus:
                gtk_window_present(win);
                break;
            case WindowMessage::Unminimize:
                gtk_window_deiconify(win);
                break;
        }
        return {};
    }

    Status do_eval(std::uint32_t id, std::string_view script) override {
        auto* parts = find(id);
        if (!parts) return Error{"no such window", ErrorKind::not_found};
        webkit_web_view_evaluate_javascript(parts->view, script.data(),
                                            static_cast<gssize>(script.size()), nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
        return {};
    }

    Status do_open_devtools(std::uint32_t id) override {
        auto* parts = find(id);
        if (!parts) return Error{"no such window", ErrorKind::not_found};
        webkit_web_inspector_show(webkit_web_view_get_inspector(parts->view));
        return {};
    }

    Status do_create_tray(std::uint32_t id, const TraySpec& spec) override;

    // GIO finds the desktop's default handler for the address's scheme and starts it; the loop
    // goes on meanwhile.
    void do_open_uri(const std::string& uri, std::function<void(Status)> done) override {
        auto* pending = new std::function<void(Status)>(std::move(done));
        g_app_info_launch_default_for_uri_async(
            uri.c_str(), nullptr, nullptr,
            [](GObject*, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void(Status)>> done(
                    static_cast<std::function<void(Status)>*>(data));
                GError* error = nullptr;
                if (g_app_info_launch_default_for_uri_finish(result, &error)) return (*done)({});
                std::string why = error ? error->message : "no program opens this address";
                if (error) g_error_free(error);
                (*done)(Error{"Failed to open the address: " + why, ErrorKind::platform});
            },
            pending);
    }

    // An exit asked for before the loop runs is kept, so the loop then does not start.
    void do_run_loop() override {
        if (!quit_requested_) gtk_main();
    }
    void do_quit() override {
        quit_requested_ = true;
        if (gtk_main_level() > 0) gtk_main_quit();
    }

    void wake() override {
        if (wake_pending_.exchange(true)) return;
        g_idle_add(
            [](gpointer self) -> gboolean {
                auto* backend = static_cast<GtkBackend*>(self);
                backend->wake_pending_ = false;
                backend->sink_->drain_main_queue();
                return G_SOURCE_REMOVE;
            },
            this);
    }

  private:
    // The message channel to the shell exists only in a script world of our own, which no page
    // script and no frame can enter: the engine gives it only to the relay below, which runs in
    // that world of the top frame alone. The relay hands the page's bridge one end of a message
    // port, so the page reaches the shell only through it. Its messages come back with a reply
    // that the core answers, possibly later.
    static void connect_bridge(WebKitWebView* view, SignalTarget where,
                               std::string_view page_script) {
        // The view owns its content manager, so the view keeps the target for both.
        auto* target = new SignalTarget(where);
        g_object_set_data_full(G_OBJECT(view), "zf-bridge-target", target,
                               [](gpointer p) { delete static_cast<SignalTarget*>(p); });
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
        add_top_frame_script(content, std::string(page_script), nullptr);
        add_top_frame_script(content, bridge_relay_script(), kBridgeWorld);
        std::string channel(kBridgeChannel);
        webkit_user_content_manager_register_script_message_handler_with_reply(
            content, channel.c_str(), kBridgeWorld);
        g_signal_connect(content, ("script-message-with-reply-received::" + channel).c_str(),
                         G_CALLBACK(on_page_message), target);
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), target);
    }

    // Runs `source` at the start of every top-level document, in the page's world or in `world`.
    static void add_top_frame_script(WebKitUserContentManager* content, const std::string& source,
                                     const char* world) {
        constexpr auto frames = WEBKIT_USER_CONTENT_INJECT_TOP_FRAME;
        constexpr auto when = WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START;
        WebKitUserScript* script =
            world ? webkit_user_script_new_for_world(source.c_str(), frames, when, world, nullptr,
                                                     nullptr)
                  : webkit_user_script_new(source.c_str(), frames, when, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, script);
        webkit_user_script_unref(script);
    }

    // Only the application's own pages may talk to the shell: a page from anywhere else that
    // the view was led to gets a refusal.
    static bool own_content(WebKitWebView* view) {
        const char* uri = webkit_web_view_get_uri(view);
        return uri && std::string_view(uri).starts_with(std::string(kContentOrigin) + "/");
    }

    static gboolean on_page_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer data) {
        auto* t = static_cast<SignalTarget*>(data);
        auto answer = std::make_shared<GtkPageReply>(reply, jsc_value_get_context(value));
        WindowParts* parts = t->backend->find(t->id);
        if (!parts || !own_content(parts->view)) {
            answer->reject("this page may not call the application");
            return TRUE;
        }
        gchar* json = jsc_value_to_json(value, 0);
        t->backend->sink_->page_message(t->id, json ? json : "", std::move(answer));
        g_free(json);
        return TRUE;
    }

    static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
        auto* t = static_cast<SignalTarget*>(data);
        if (event == WEBKIT_LOAD_COMMITTED) t->backend->sink_->page_loaded(t->id);
    }

    WindowParts* find(std::uint32_t id) {
        auto it = windows_.find(id);
        return it == windows_.end() ? nullptr : &it->second;
    }

    void create_web_context() {
        // Web storage lives in the per-user data folder, so the page's local storage persists.
        const std::string& app_id = context_->config.identifier;
        gchar* data_dir = g_build_filename(g_get_user_data_dir(), app_id.c_str(), nullptr);
        gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), app_id.c_str(), nullptr);
        // The windows share one web context, so one private window makes all of them private.
        bool incognito =
            std::any_of(context_->config.windows.begin(), context_->config.windows.end(),
                        [](const WindowConfig& w) { return w.incognito; });
        WebKitWebsiteDataManager* data =
            incognito ? webkit_website_data_manager_new_ephemeral()
                      : webkit_website_data_manager_new("base-data-directory", data_dir,
                                                        "base-cache-directory", cache_dir, nullptr);
        g_free(data_dir);
        g_free(cache_dir);
        web_context_ = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        webkit_web_context_register_uri_scheme(web_context_, std::string(kContentScheme).c_str(),
                                               on_content_request, this, nullptr);
#ifdef ZF_AUTOMATION
        webkit_web_context_set_automation_allowed(web_context_, TRUE);
        g_signal_connect(web_context_, "automation-started", G_CALLBACK(on_automation_started),
                         this);
#endif
    }

    void set_window_icon(GtkWindow* win) {
        auto& icon = context_->default_window_icon;
        if (!icon) return;
        GdkPixbuf* pixbuf = pixbuf_from(icon->rgba.data(), icon->width, icon->height);
        gtk_window_set_icon(win, pixbuf);
        g_object_unref(pixbuf);
    }

    static std::optional<GdkRectangle> workarea() {
        GdkDisplay* display = gdk_display_get_default();
        GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
        if (!monitor) monitor = gdk_display_get_monitor(display, 0);
        if (!monitor) return std::nullopt;
        GdkRectangle area;
        gdk_monitor_get_workarea(monitor, &area);
        return area;
    }

    // The configured size, shrunk to the screen only when the window asks for that.
    static std::pair<int, int> initial_size(const WindowConfig& config) {
        int width = static_cast<int>(config.width), height = static_cast<int>(config.height);
        if (auto area = workarea(); area && config.prevent_overflow) {
            width = std::min(width, area->width);
            height = std::min(height, area->height);
        }
        return {width, height};
    }

    static void set_size_limits(GtkWindow* win, const WindowConfig& config) {
        GdkGeometry limits{};
        int hints = 0;
        if (config.min_width || config.min_height) {
            limits.min_width = static_cast<int>(config.min_width.value_or(0));
            limits.min_height = static_cast<int>(config.min_height.value_or(0));
            hints |= GDK_HINT_MIN_SIZE;
        }
        if (config.max_width || config.max_height) {
            limits.max_width = static_cast<int>(config.max_width.value_or(G_MAXINT16));
            limits.max_height = static_cast<int>(config.max_height.value_or(G_MAXINT16));
            hints |= GDK_HINT_MAX_SIZE;
        }
        if (hints) gtk_window_set_geometry_hints(win, nullptr, &limits, GdkWindowHints(hints));
    }

    // GTK's own centring clamps the window into the monitor; ours keeps the size and the centre
    // even on a smaller screen, where the window then reaches past the edges.
    static void center_on_screen(GtkWindow* win, int width, int height) {
        if (auto area = workarea())
            gtk_window_move(win, area->x + (area->width - width) / 2,
                            area->y + (area->height - height) / 2);
    }

    static GdkPixbuf* pixbuf_from(const std::uint8_t* rgba, std::uint32_t width,
                                  std::uint32_t height) {
        GBytes* bytes = g_bytes_new(rgba, std::size_t{width} * height * 4);
        GdkPixbuf* pixbuf =
            gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width),
                                      static_cast<int>(height), static_cast<int>(width * 4));
        g_bytes_unref(bytes);
        return pixbuf;
    }

    static void on_content_request(WebKitURISchemeRequest* request, gpointer self) {
        auto* backend = static_cast<GtkBackend*>(self);
        HttpResponse response =
            backend->sink_->serve_content(webkit_uri_scheme_request_get_uri(request));
        // The body moves into the stream's bytes without a copy; they free it when done.
        auto* owned = new std::vector<std::uint8_t>(std::move(response.body));
        GBytes* body = g_bytes_new_with_free_func(
            owned->data(), owned->size(),
            [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, owned);
        GInputStream* stream = g_memory_input_stream_new_from_bytes(body);
        WebKitURISchemeResponse* reply =
            webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(body)));
        webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
        SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
        for (auto& [name, value] : response.headers) {
            soup_message_headers_append(headers, name.c_str(), value.c_str());
            if (g_ascii_strcasecmp(name.c_str(), "Content-Type") == 0)
                webkit_uri_scheme_response_set_content_type(reply, value.c_str());
        }
        webkit_uri_scheme_response_set_http_headers(reply, headers);  // takes the headers
        webkit_uri_scheme_request_finish_with_response(request, reply);
        g_object_unref(reply);
        g_object_unref(stream);
        g_bytes_unref(body);
    }

    static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer data) {
        auto* t = static_cast<SignalTarget*>(data);
        return t->backend->sink_->window_close_requested(t->id) ? TRUE : FALSE;
    }

    static void on_destroy(GtkWidget*, gpointer data) {
        auto* t = static_cast<SignalTarget*>(data);
        t->backend->windows_.erase(t->id);
        t->backend->sink_->window_destroyed(t->id);
    }

    static gboolean on_configure(GtkWidget*, GdkEvent*, gpointer data) {
        auto* t = static_cast<SignalTarget*>(data);
        t->backend->sink_->window_event(t->id, WindowEvent::Kind::Resized);
        return FALSE;
    }

    static gboolean on_focus(GtkWidget*, GdkEvent*, gpointer data) {
        auto* t = static_cast<SignalTarget*>(data);
        t->backend->sink_->window_event(t->id, WindowEvent::Kind::Focused);
        return FALSE;
    }

    // A crashed page process leaves a blank view; load the page again.
    static void on_web_process_gone(WebKitWebView* view, WebKitWebProcessTerminationReason,
                                    gpointer) {
        webkit_web_view_reload(view);
    }

    // Only the automation driver closes views from inside; treat it as closing the window.
    static void on_view_close(WebKitWebView*, gpointer window) {
        gtk_widget_destroy(GTK_WIDGET(window));
    }

#ifdef ZF_AUTOMATION
    static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                      gpointer self) {
        auto* backend = static_cast<GtkBackend*>(self);
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, backend->context_->config.product_name.c_str());
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view",
                         G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                             auto* b = static_cast<GtkBackend*>(self);
                             return b->windows_.empty() ? nullptr
                                                        : b->windows_.begin()->second.view;
                         }),
                         self);
    }
#endif

    BackendSink* sink_ = nullptr;
    const ApplicationContext* context_ = nullptr;
    WebKitWebContext* web_context_ = nullptr;
    std::map<std::uint32_t, WindowParts> windows_;
    std::map<std::uint32_t, TrayParts> trays_;
    std::atomic<bool> wake_pending_{false};
    bool quit_requested_ = false;
};

struct MenuTarget {
    GtkBackend* backend;
    BackendSink* sink;
    std::uint32_t tray;
    std::string item_id;
};

// An app indicator: the desktop's indicator host draws it and opens its menu on a click. The
// protocol reports menu activations only, so no tray-icon events reach the application here.
Status GtkBackend::do_create_tray(std::uint32_t id, const TraySpec& spec) {
    // The indicator protocol takes icons by file: write ours to the per-user runtime folder.
    const std::string& app_id = context_->config.identifier;
    gchar* dir = g_build_filename(g_get_user_runtime_dir(), app_id.c_str(), nullptr);
    g_mkdir_with_parents(dir, 0700);
    std::string icon_name = "tray-" + std::to_string(id);
    gchar* file = g_build_filename(dir, (icon_name + ".png").c_str(), nullptr);
    GdkPixbuf* pixbuf = pixbuf_from(spec.icon_rgba.data(), spec.icon_width, spec.icon_height);
    GError* error = nullptr;
    bool saved = gdk_pixbuf_save(pixbuf, file, "png", &error, nullptr);
    g_object_unref(pixbuf);
    g_free(file);
    if (!saved) {
        std::string why = error ? error->message : "cannot write the tray icon";
        g_clear_error(&error);
        g_free(dir);
        return Error{why, ErrorKind::io};
    }

    TrayParts parts;
    parts.indicator =
        app_indicator_new_with_path((app_id + "-" + std::to_string(id)).c_str(), icon_name.c_str(),
                                    APP_INDICATOR_CATEGORY_APPLICATION_STATUS, dir);
    g_free(dir);
    if (spec.tooltip) app_indicator_set_title(parts.indicator, spec.tooltip->c_str());
    parts.menu = gtk_menu_new();
    if (spec.menu) {
        for (auto& item : spec.menu->items) {
            GtkWidget* widget = gtk_menu_item_new_with_label(item.label.c_str());
            gtk_widget_set_sensitive(widget, item.enabled);
            auto* target = new MenuTarget{this, sink_, id, item.id};
            g_signal_connect_data(
                widget, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer data) {
                    auto* t = static_cast<MenuTarget*>(data);
                    t->sink->menu_event(t->tray, t->item_id);
                }),
                target, [](gpointer data, GClosure*) { delete static_cast<MenuTarget*>(data); },
                GConnectFlags{});
            gtk_menu_shell_append(GTK_MENU_SHELL(parts.menu), widget);
            gtk_widget_show(widget);
        }
    }
    app_indicator_set_menu(parts.indicator, GTK_MENU(parts.menu));
    app_indicator_set_status(parts.indicator, APP_INDICATOR_STATUS_ACTIVE);
    trays_[id] = parts;
    return {};
}

}  // namespace
}  // namespace zf::gtk

namespace zf {
std::unique_ptr<Backend> make_default_backend() {
    return std::make_unique<gtk::GtkBackend>();
}
}  // namespace zf
