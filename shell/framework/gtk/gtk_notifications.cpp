// Desktop notifications through libnotify: the notification service of the freedesktop desktops.

#include <libnotify/notify.h>

#include <mutex>

#include "plugins/notification_plugin.h"

namespace zf {

Status show_desktop_notification(const std::string& app_name, const Notification& notification) {
    // Shared by all callers, so two threads can't both find the library uninitialised and start it
    // twice.
    static std::mutex init_mutex;
    {
        std::lock_guard lock(init_mutex);
        // The name counts only in the call that initialises the library; after a failed start the
        // next call tries again.
        if (!notify_is_initted() && !notify_init(app_name.c_str()))
            return Error{"the notification service could not be initialised", ErrorKind::platform};
    }
    NotifyNotification* shown =
        notify_notification_new(notification.title.c_str(), notification.body.c_str(), nullptr);
    GError* error = nullptr;
    bool ok = notify_notification_show(shown, &error);
    // Gives back our reference on success and failure alike; error is a separate allocation and
    // stays readable below.
    g_object_unref(shown);
    if (ok) return {};
    std::string message = error ? error->message : "the notification could not be shown";
    if (error) g_error_free(error);
    return Error{"Failed to show notification: " + message, ErrorKind::platform};
}

}  // namespace zf
