/*
 * Builds the tray menu from a fixed table and turns menu choices and icon clicks into actions on
 * the main window, the update flow or the whole application. The table and the menu handler are
 * tied together only by the id strings.
 */
#include "tray.h"

#include <array>

#include "app/fatal.h"
#include "app/main_window.h"
#include "app/quitting.h"
#include "core/runtime.h"
#include "update/update_tasks.h"

namespace zuno {
namespace {

struct Entry {
    const char* id;
    const char* label;
};

// The array order is the menu order. An id changed here must be changed in handle_menu_event too,
// which silently ignores ids it does not know.
constexpr std::array<Entry, 5> kEntries{{
    {"open", "Открыть ZUNO Club"},
    {"services", "Статус сервисов..."},
    {"check_update", "Проверить обновления"},
    {"devtools", "DevTools (F12)"},
    {"quit", "Выход"},
}};

}  // namespace

zf::Menu build_tray_menu(const zf::AppHandle& app) {
    std::vector<zf::MenuItem> items;
    for (const Entry& entry : kEntries) {
        auto item = zf::MenuItem::create(app, entry.id, entry.label, true, std::nullopt);
        if (!item.is_ok())
            fatal("cannot create the tray menu item '" + std::string(entry.id) +
                  "': " + zf::describe(item.failure()));
        items.push_back(std::move(item.value()));
    }
    auto menu = zf::Menu::with_items(app, std::move(items));
    if (!menu.is_ok()) fatal("cannot create the tray menu: " + zf::describe(menu.failure()));
    return std::move(menu.value());
}

void handle_menu_event(const zf::AppHandle& app, const zf::MenuEvent& event) {
    const std::string& id = event.id;
    if (id == "open") {
        show_main_window(app);
    } else if (id == "services") {
        // The window is brought forward first, so that the states the page shows on this event can
        // be seen.
        show_main_window(app);
        (void)app.emit_until_heard(kMainWindow, kShowServicesEvent, nullptr);
    } else if (id == "check_update") {
        zf::spawn_task(menu_update_task(zf::app_handle_clone(app)));
    } else if (id == "devtools") {
        if (auto window = app.get_webview_window(kMainWindow)) (void)window->open_devtools();
    } else if (id == "quit") {
        // The flag must be set before exit, or a close request arriving during the shutdown would
        // be turned into hiding.
        QUITTING.exchange(true);
        app.exit(0);
    }
}

void handle_tray_icon_event(const zf::AppHandle& app, const zf::TrayIconEvent& event) {
    // A click reports both the press and the release, so testing for Up makes one click act once.
    if (event.kind == zf::TrayIconEvent::Kind::Click && event.button == zf::MouseButton::Left &&
        event.state == zf::ButtonState::Up)
        show_main_window(app);
}

}  // namespace zuno
