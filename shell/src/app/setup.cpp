#include "setup.h"

#include "app/fatal.h"
#include "app/tray.h"
#include "core/runtime.h"
#include "plugins/updater_plugin.h"
#include "update/update_tasks.h"

namespace zuno {

zf::Status setup_app(const zf::AppHandle& app) {
    zf::Menu menu = build_tray_menu(app);
    zf::TrayIconBuilder tray;
    auto icon = app.default_window_icon();
    if (!icon) fatal("the application has no default window icon");
    tray.set_icon(*icon)
        .set_menu(std::move(menu))
        .set_tooltip(kTrayTooltip)
        .on_menu_event(handle_menu_event)
        .on_tray_icon_event(handle_tray_icon_event);
    auto built = tray.build(app);
    if (!built.is_ok())
        return zf::Error{"cannot build the tray icon: " + built.error(), built.failure().kind};
    // Set-up runs once this copy is the only one, so no other copy can be writing a package now.
    if (auto updater = zf::get_updater(app); updater.is_ok()) updater->remove_unfinished_installs();
    zf::spawn_task(startup_update_task(zf::app_handle_clone(app)));
    return {};
}

}  // namespace zuno
