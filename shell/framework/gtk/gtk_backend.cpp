// The backend's life: the toolkit's start, the main loop, wake-ups from other threads, and the
// desktop's programs for addresses.

#include "gtk_backend.h"

#include <memory>

namespace zf::gtk {

Status GtkBackend::do_start(const ApplicationContext& context) {
    main_.context = &context;
    if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open display", ErrorKind::platform};
    for (auto& w : context.config.windows)
        if (w.theme == Theme::Dark)
            g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE,
                         nullptr);
    create_web_context();
    return {};
}

// GIO finds the desktop's default handler for the address's scheme and starts it; the loop goes
// on meanwhile.
void GtkBackend::do_open_uri(const std::string& uri, std::function<void(Status)> done) {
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
void GtkBackend::do_run_loop() {
    if (!main_.quit_requested) gtk_main();
}

void GtkBackend::do_quit() {
    main_.quit_requested = true;
    if (gtk_main_level() > 0) gtk_main_quit();
}

void GtkBackend::wake() {
    if (wake_pending_.exchange(true)) return;
    g_idle_add(
        [](gpointer self) -> gboolean {
            auto* backend = static_cast<GtkBackend*>(self);
            backend->wake_pending_ = false;
            backend->sink().drain_main_queue();
            return G_SOURCE_REMOVE;
        },
        this);
}

WindowParts* GtkBackend::find(std::uint32_t id) {
    auto it = main_.windows.find(id);
    return it == main_.windows.end() ? nullptr : &it->second;
}

}  // namespace zf::gtk

namespace zf {
std::unique_ptr<Backend> make_default_backend() {
    return std::make_unique<gtk::GtkBackend>();
}
}  // namespace zf
