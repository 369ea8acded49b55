// The window: a GTK top-level laid out as configured, hosting the page's web view, and the
// window events that reach the application.

#include <algorithm>
#include <optional>
#include <utility>

#include "gtk_backend.h"

namespace zf::gtk {
namespace {

// Gives the primary monitor's usable area, without panels and docks, in desktop coordinates. A
// display may name no primary monitor, so the first one stands in for it. With no monitor at all
// the result is empty, and the callers then skip both shrinking and centring.
std::optional<GdkRectangle> workarea() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return std::nullopt;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return area;
}

// The configured size, shrunk to the screen only when the window asks for that.
std::pair<int, int> initial_size(const WindowConfig& config) {
    int width = static_cast<int>(config.width), height = static_cast<int>(config.height);
    // Each side is limited on its own, so the proportions may change: 1600x700 on a 1366x728 work
    // area becomes 1366x700.
    if (auto area = workarea(); area && config.prevent_overflow) {
        width = std::min(width, area->width);
        height = std::min(height, area->height);
    }
    return {width, height};
}

// GTK takes limits in pairs, so a side left unset gets a value that does not restrict: 0 for a
// minimum, G_MAXINT16 for a maximum. A lone min_width of 400 becomes a minimum of 400x0.
void set_size_limits(GtkWindow* win, const WindowConfig& config) {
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
    // The hints tell GTK which fields of limits to read; the others stay zero and must not count
    // as limits.
    if (hints) gtk_window_set_geometry_hints(win, nullptr, &limits, GdkWindowHints(hints));
}

// GTK's own centring clamps the window into the monitor; ours keeps the size and the centre even
// on a smaller screen, where the window then reaches past the edges.
void center_on_screen(GtkWindow* win, int width, int height) {
    // The area's origin is added because a panel or another monitor can shift it. On an area at
    // (0, 27) of 1366x741, a 1600x900 window goes to x = -117 and y = 27 - 79 = -52.
    if (auto area = workarea())
        gtk_window_move(win, area->x + (area->width - width) / 2,
                        area->y + (area->height - height) / 2);
}

}  // namespace

// The caller owns the returned pixbuf and must unref it. The buffer must hold width * height * 4
// bytes, rows packed without padding: a 32x32 image is 4096 bytes with a row stride of 128.
GdkPixbuf* pixbuf_from(const std::uint8_t* rgba, std::uint32_t width, std::uint32_t height) {
    // g_bytes_new copies the pixels, so the caller's buffer may go away afterwards. Widening width
    // first keeps the product from wrapping at 32 bits.
    GBytes* bytes = g_bytes_new(rgba, std::size_t{width} * height * 4);
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_bytes(bytes, GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(width),
                                  static_cast<int>(height), static_cast<int>(width * 4));
    g_bytes_unref(bytes);
    return pixbuf;
}

// Handlers are connected and the window is recorded before the page starts to load, so that early
// events already find their target and their entry in main_.windows.
Status GtkBackend::do_create_window(std::uint32_t id, const WindowConfig& config,
                                    std::string_view page_script) {
    WindowParts parts;
    parts.window = new_window(config);
    parts.view = new_web_view(config);
    gtk_container_add(GTK_CONTAINER(parts.window), GTK_WIDGET(parts.view));

    connect_view(parts, SignalTarget{this, id}, page_script);
    // The window handlers share one heap-allocated target that belongs to the window object. It is
    // deleted when the object's data is released, after the destroy signal, so on_destroy can
    // still use it.
    auto* target = new SignalTarget{this, id};
    g_object_set_data_full(G_OBJECT(parts.window), "zf-target", target,
                           [](gpointer p) { delete static_cast<SignalTarget*>(p); });
    g_signal_connect(parts.window, "delete-event", G_CALLBACK(on_delete), target);
    g_signal_connect(parts.window, "destroy", G_CALLBACK(on_destroy), target);
    g_signal_connect(parts.window, "configure-event", G_CALLBACK(on_configure), target);
    g_signal_connect(parts.window, "focus-in-event", G_CALLBACK(on_focus), target);

    main_.windows[id] = parts;
    webkit_web_view_load_uri(parts.view, content_url(config.url).c_str());
    // The view is shown even inside a hidden window: showing the top-level does not show its
    // children, and a later Show message touches the top-level alone.
    gtk_widget_show(GTK_WIDGET(parts.view));
    if (config.visible) {
        gtk_widget_show(parts.window);
        // Presenting a window also makes it visible, so the focus setting counts only for a window
        // that starts visible.
        if (config.focus) gtk_window_present(GTK_WINDOW(parts.window));
    }
    return {};
}

// Builds the top-level without showing it. States such as maximized and fullscreen are requested
// here already; GTK remembers them and applies them once the window appears.
GtkWidget* GtkBackend::new_window(const WindowConfig& config) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* win = GTK_WINDOW(window);
    gtk_window_set_title(win, config.title.c_str());
    auto [width, height] = initial_size(config);
    gtk_window_set_default_size(win, width, height);
    set_size_limits(win, config);
    // Uses the size after shrinking, so that the centre is worked out for the size the window
    // really asks for.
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
    return window;
}

void GtkBackend::set_window_icon(GtkWindow* win) {
    auto& icon = main_.context->default_window_icon;
    if (!icon) return;
    GdkPixbuf* pixbuf = pixbuf_from(icon->rgba.data(), icon->width, icon->height);
    gtk_window_set_icon(win, pixbuf);
    // The window keeps its own reference to the icon, so ours is dropped here.
    g_object_unref(pixbuf);
}

// An id that was never created or whose window is already destroyed gives not_found, because
// on_destroy removes the entry.
Status GtkBackend::do_window_message(std::uint32_t id, WindowMessage message) {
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
            // Presenting also shows a hidden window and restores a minimized one, besides asking
            // for the focus.
            gtk_window_present(win);
            break;
        case WindowMessage::Unminimize:
            gtk_window_deiconify(win);
            break;
    }
    return {};
}

gboolean GtkBackend::on_delete(GtkWidget*, GdkEvent*, gpointer data) {
    auto* t = static_cast<SignalTarget*>(data);
    // TRUE stops GTK's default handling and keeps the window open. FALSE lets GTK destroy it,
    // which then leads to on_destroy.
    return t->backend->sink().window_close_requested(t->id) ? TRUE : FALSE;
}

void GtkBackend::on_destroy(GtkWidget*, gpointer data) {
    auto* t = static_cast<SignalTarget*>(data);
    // The entry goes first, so a lookup of this id made while the sink is being told finds no dead
    // widget.
    t->backend->main_.windows.erase(t->id);
    t->backend->sink().window_destroyed(t->id);
}

// GTK sends this event for moves as well as for size changes, and both are passed on as Resized
// without a size. FALSE lets GTK go on handling the event.
gboolean GtkBackend::on_configure(GtkWidget*, GdkEvent*, gpointer data) {
    auto* t = static_cast<SignalTarget*>(data);
    t->backend->sink().window_event(t->id, WindowEvent::Kind::Resized);
    return FALSE;
}

gboolean GtkBackend::on_focus(GtkWidget*, GdkEvent*, gpointer data) {
    auto* t = static_cast<SignalTarget*>(data);
    // Gaining the focus is what gets reported here; FALSE leaves GTK to update its own focus
    // state.
    t->backend->sink().window_event(t->id, WindowEvent::Kind::Focused);
    return FALSE;
}

}  // namespace zf::gtk
