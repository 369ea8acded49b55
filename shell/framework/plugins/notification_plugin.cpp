/*
 * Shows notifications through a presenter function on a detached thread, and gives the page a
 * Notification class that sends its requests over the bridge as plug-in commands. Application code
 * enters through show_notification, which finds the registered plug-in and calls show. A plug-in
 * built without a presenter must be initialized before show, because initialize supplies the
 * desktop one.
 */
#include "notification_plugin.h"

#include <thread>

namespace zf {

Expected<Plugin::Start> NotificationPlugin::initialize(const AppHandle& app,
                                                       const nlohmann::json&) {
    // A presenter given at construction is kept. The default one holds its own copy of the product
    // name, since it runs later on other threads.
    if (!presenter_) {
        std::string app_name = app.context().config.product_name;
        presenter_ = [app_name](const Notification& n) {
            return show_desktop_notification(app_name, n);
        };
    }
    return Start::Continue;
}

void NotificationPlugin::show(Notification notification) const {
    // The thread owns copies of the presenter and the notification, so it does not depend on the
    // plug-in's lifetime. Each call starts its own thread: a presenter may run several times at
    // once, and order is not guaranteed.
    std::thread([presenter = presenter_, notification = std::move(notification)] {
        // Nobody waits for the outcome (see show): a desktop that cannot show it shows nothing.
        (void)presenter(notification);
    }).detach();
}

std::string_view NotificationPlugin::page_script() const {
    // A notification that the shell refuses reports the refusal as its error event; the
    // permission is what the shell last said, "default" until it says more.
    return R"js((() => {
  const bridge = window.__ZUNO_BRIDGE__;
  if (!bridge) return;
  let permission = 'default';
  const granted = (answer) => { permission = answer ? 'granted' : 'denied'; return permission; };
  class ShellNotification extends EventTarget {
    constructor(title, options = {}) {
      super();
      this.title = String(title);
      this.body = options.body === undefined ? '' : String(options.body);
      this.onclick = this.onclose = this.onerror = this.onshow = null;
      bridge.invoke('plugin:notification|notify', { options: { title: this.title, body: this.body } })
        .then(() => this.dispatch('show'), (error) => this.dispatch('error', error));
    }
    dispatch(type, message) {
      const event = new Event(type);
      if (message !== undefined) event.message = message;
      this.dispatchEvent(event);
      const handler = this['on' + type];
      if (typeof handler === 'function') handler.call(this, event);
    }
    close() {}
    static get permission() { return permission; }
    static requestPermission() {
      return bridge.invoke('plugin:notification|request_permission', {})
        .then((answer) => granted(answer === 'granted' || answer === true));
    }
  }
  bridge.invoke('plugin:notification|is_permission_granted', {}).then(granted, () => undefined);
  Object.defineProperty(window, 'Notification', { value: ShellNotification, configurable: true, writable: true });
})();
)js";
}

std::unique_ptr<Plugin> notification_plugin() {
    // The null presenter makes initialize choose the desktop one.
    return std::make_unique<NotificationPlugin>(nullptr);
}

Status show_notification(const AppHandle& app, Notification notification) {
    auto* plugin = app.plugin<NotificationPlugin>();
    if (!plugin) return Error{"the notification plugin is not registered", ErrorKind::not_found};
    // Success means the notification was handed to a thread, not that it appeared; a missing
    // plug-in is the one error reported here.
    plugin->show(std::move(notification));
    return {};
}

}  // namespace zf
