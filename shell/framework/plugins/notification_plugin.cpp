#include "notification_plugin.h"

#include <mutex>
#include <thread>

#include <libnotify/notify.h>

namespace zf {

Expected<Plugin::Start> NotificationPlugin::initialize(const AppHandle& app,
                                                       const nlohmann::json&) {
    if (!presenter_) {
        std::string app_name = app.context().config.product_name;
        presenter_ = [app_name](const Notification& n) { return show_with_libnotify(app_name, n); };
    }
    return Start::Continue;
}

void NotificationPlugin::show(Notification notification) const {
    std::thread([presenter = presenter_, notification = std::move(notification)] {
        presenter(notification);
    }).detach();
}

std::unique_ptr<Plugin> notification_plugin() {
    return std::make_unique<NotificationPlugin>(nullptr);
}

Status show_with_libnotify(const std::string& app_name, const Notification& notification) {
    static std::mutex init_mutex;
    {
        std::lock_guard lock(init_mutex);
        if (!notify_is_initted() && !notify_init(app_name.c_str()))
            return Error{"the notification service could not be initialised"};
    }
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
    GError* error = nullptr;
    bool ok = notify_notification_show(shown, &error);
    g_object_unref(shown);
    if (ok) return {};
    std::string message = error ? error->message : "the notification could not be shown";
    if (error) g_error_free(error);
    return Error{"Failed to show notification: " + message};
}

Status show_notification(const AppHandle& app, Notification notification) {
    auto* plugin = app.plugin<NotificationPlugin>();
    if (!plugin) return Error{"the notification plugin is not registered"};
    plugin->show(std::move(notification));
    return {};
}

}  // namespace zf
