#pragma once
// The desktop notification plug-in. A notification is shown off the caller's thread: a
// notification daemon that is registered but never answers holds the showing call for 25 s.

#include <functional>
#include <memory>
#include <string>

#include "core/app.h"

namespace zf {

struct Notification {
    std::string title;
    std::string body;
};

// Shows one notification and reports how that went; may block.
using NotificationPresenter = std::function<Status(const Notification&)>;

class NotificationPlugin : public Plugin {
  public:
    explicit NotificationPlugin(NotificationPresenter presenter)
        : presenter_(std::move(presenter)) {}
    std::string_view name() const override { return "notification"; }
    Expected<Start> initialize(const AppHandle& app, const nlohmann::json& settings) override;
    // Returns at once; the outcome of showing is not waited for.
    void show(Notification notification) const;
    // The page's notification interface asks the shell: "plugin:notification|notify",
    // "|request_permission" and "|is_permission_granted".
    std::string_view page_script() const override;

  private:
    NotificationPresenter presenter_;
};

// The plug-in, showing through the desktop's notification daemon under the product's name.
std::unique_ptr<Plugin> notification_plugin();

// Shows through the desktop's notification service under `app_name` and waits for its answer.
// The platform's: one implementation file per platform (gtk/gtk_notifications.cpp, libnotify).
Status show_desktop_notification(const std::string& app_name, const Notification& notification);

// Shows `notification` through the application's notification plug-in; fails when it has none.
Status show_notification(const AppHandle& app, Notification notification);

}  // namespace zf
