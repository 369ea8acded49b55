// The tray icon: an app indicator, which the desktop's indicator host draws and whose menu it
// opens on a click. The protocol reports menu activations only, so no tray-icon events reach the
// application here.

#include <string>

#include "gtk_backend.h"

namespace zf::gtk {
namespace {

struct MenuTarget {
    BackendSink* sink;
    std::uint32_t tray;
    std::string item_id;
};

}  // namespace

Status GtkBackend::do_create_tray(std::uint32_t id, const TraySpec& spec) {
    // The indicator protocol takes icons by file: write ours to the per-user runtime folder.
    const std::string& app_id = main_.context->config.identifier;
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
            auto* target = new MenuTarget{&sink(), id, item.id};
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
    main_.trays[id] = parts;
    return {};
}

}  // namespace zf::gtk
