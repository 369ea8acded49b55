// The web view of a window, the web context the views share, and the page bridge: the channel
// that carries the page's commands to the core and its answers back.

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/page_bridge.h"
#include "gtk_backend.h"

namespace zf::gtk {
namespace {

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
    // The engine's own error answer takes a C string, which would end the text at a NUL. The text
    // travels instead as {error} in ASCII-only JSON, whole whatever it holds; the relay below turns
    // it into the rejection.
    void reject(std::string error) override {
        std::string json = nlohmann::json{{"error", std::move(error)}}.dump(
            -1, ' ', true, nlohmann::json::error_handler_t::replace);
        JSCValue* value = jsc_value_new_from_json(context_, json.c_str());
        webkit_script_message_reply_return_value(reply_, value);
        g_object_unref(value);
    }

  private:
    WebKitScriptMessageReply* reply_;
    JSCContext* context_;
};

// The script world that holds the bridge's message channel.
constexpr const char* kBridgeWorld = "zuno-bridge";

// Runs in kBridgeWorld of the top frame: passes the page's calls from its message port to the
// channel and the answers back (a reply is JSON text, a refusal {error}). Only the application's
// own content gets the port.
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
      (value) => ports.port1.postMessage(typeof value === 'string' ? { id, ok: true, value }
        : { id, ok: false, error: value.error }),
      (error) => ports.port1.postMessage({ id, ok: false, error: errorText(error) }));
  };
  window.postMessage({ zunoBridgePort: true }, origin, [ports.port2]);
})();
)js");
}

// Runs `source` at the start of every top-level document, in the page's world or in `world`.
void add_top_frame_script(WebKitUserContentManager* content, const std::string& source,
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

// Only the application's own pages may talk to the shell: a page from anywhere else that the
// view was led to gets a refusal.
bool own_content(WebKitWebView* view) {
    const char* uri = webkit_web_view_get_uri(view);
    return uri && own_content_url(uri);
}

// The engine's menu keeps the page's editing actions only; with none, no menu is shown.
gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                         WebKitHitTestResult*, gpointer) {
    return keep_editing_actions(menu) ? FALSE : TRUE;
}

// A crashed page process leaves a blank view; load the page again.
void on_web_process_gone(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer) {
    webkit_web_view_reload(view);
}

// Only the automation driver closes views from inside; treat it as closing the window.
void on_view_close(WebKitWebView*, gpointer window) {
    gtk_widget_destroy(GTK_WIDGET(window));
}

}  // namespace

void GtkBackend::create_web_context() {
    // Web storage lives in the per-user data folder, so the page's local storage persists.
    const std::string& app_id = main_.context->config.identifier;
    gchar* data_dir = g_build_filename(g_get_user_data_dir(), app_id.c_str(), nullptr);
    gchar* cache_dir = g_build_filename(g_get_user_cache_dir(), app_id.c_str(), nullptr);
    // The windows share one web context, so one private window makes all of them private.
    const auto& windows = main_.context->config.windows;
    bool incognito = std::any_of(windows.begin(), windows.end(),
                                 [](const WindowConfig& w) { return w.incognito; });
    WebKitWebsiteDataManager* data =
        incognito ? webkit_website_data_manager_new_ephemeral()
                  : webkit_website_data_manager_new("base-data-directory", data_dir,
                                                    "base-cache-directory", cache_dir, nullptr);
    g_free(data_dir);
    g_free(cache_dir);
    main_.web_context = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    register_content_scheme();
#ifdef ZF_AUTOMATION
    // The driver's session names the program and drives its first window.
    webkit_web_context_set_automation_allowed(main_.web_context, TRUE);
    g_signal_connect(
        main_.web_context, "automation-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
            auto* backend = static_cast<GtkBackend*>(self);
            WebKitApplicationInfo* info = webkit_application_info_new();
            webkit_application_info_set_name(info,
                                             backend->main_.context->config.product_name.c_str());
            webkit_automation_session_set_application_info(session, info);
            webkit_application_info_unref(info);
            g_signal_connect(
                session, "create-web-view",
                G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                    auto& windows = static_cast<GtkBackend*>(self)->main_.windows;
                    return windows.empty() ? nullptr : windows.begin()->second.view;
                }),
                self);
        }),
        this);
#endif
}

WebKitWebView* GtkBackend::new_web_view(const WindowConfig& config) {
    auto* view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", main_.web_context,
#ifdef ZF_AUTOMATION
                                     "is-controlled-by-automation", TRUE,
#endif
                                     nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(view);
    webkit_settings_set_enable_javascript(settings, config.javascript);
    // The developer tools are opened on the application's request only.
    webkit_settings_set_enable_developer_extras(settings, TRUE);
    // Page errors reach the process's standard output, where test logs collect them.
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
    return view;
}

// The message channel to the shell exists only in a script world of our own, which no page
// script and no frame can enter: the engine gives it only to the relay above, which runs in that
// world of the top frame alone. The relay hands the page's bridge one end of a message port, so
// the page reaches the shell only through it. Its messages come back with a reply that the core
// answers, possibly later.
void GtkBackend::connect_view(WindowParts parts, SignalTarget where, std::string_view page_script) {
    WebKitWebView* view = parts.view;
    // The view owns its content manager, so the view keeps the target for both.
    auto* target = new SignalTarget(where);
    g_object_set_data_full(G_OBJECT(view), "zf-bridge-target", target,
                           [](gpointer p) { delete static_cast<SignalTarget*>(p); });
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
    add_top_frame_script(content, std::string(page_script), nullptr);
    add_top_frame_script(content, bridge_relay_script(), kBridgeWorld);
    std::string channel(kBridgeChannel);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, channel.c_str(),
                                                                           kBridgeWorld);
    g_signal_connect(content, ("script-message-with-reply-received::" + channel).c_str(),
                     G_CALLBACK(on_page_message), target);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), target);
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), target);
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);

    g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_web_process_gone), nullptr);
    g_signal_connect(view, "close", G_CALLBACK(on_view_close), parts.window);
}

gboolean GtkBackend::on_page_message(WebKitUserContentManager*, JSCValue* value,
                                     WebKitScriptMessageReply* reply, gpointer data) {
    auto* t = static_cast<SignalTarget*>(data);
    auto answer = std::make_shared<GtkPageReply>(reply, jsc_value_get_context(value));
    WindowParts* parts = t->backend->find(t->id);
    if (!parts || !own_content(parts->view)) {
        answer->reject("this page may not call the application");
        return TRUE;
    }
    gchar* json = jsc_value_to_json(value, 0);
    t->backend->sink().page_message(t->id, json ? json : "", std::move(answer));
    g_free(json);
    return TRUE;
}

void GtkBackend::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* t = static_cast<SignalTarget*>(data);
    if (event == WEBKIT_LOAD_COMMITTED) t->backend->sink().page_loaded(t->id);
}

// Every document the view is asked to show, in the window, in a frame of its page or in a new
// window, is the core's to decide. A response (what to do with what arrived) is the engine's.
gboolean GtkBackend::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, gpointer data) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* t = static_cast<SignalTarget*>(data);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    auto kind = webkit_navigation_action_get_navigation_type(action);
    Navigation navigation{
        .url = uri ? uri : "",
        .new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
        .by_user = webkit_navigation_action_is_user_gesture(action) != FALSE,
        .form = kind == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED ||
                kind == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED,
    };
    if (t->backend->sink().navigation_requested(t->id, navigation))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
    return TRUE;
}

Status GtkBackend::do_eval(std::uint32_t id, std::string_view script) {
    auto* parts = find(id);
    if (!parts) return Error{"no such window", ErrorKind::not_found};
    webkit_web_view_evaluate_javascript(parts->view, script.data(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
    return {};
}

Status GtkBackend::do_open_devtools(std::uint32_t id) {
    auto* parts = find(id);
    if (!parts) return Error{"no such window", ErrorKind::not_found};
    webkit_web_inspector_show(webkit_web_view_get_inspector(parts->view));
    return {};
}

}  // namespace zf::gtk
