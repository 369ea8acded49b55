#include "builtin_plugins.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/navigation.h"

namespace zf {
namespace {

// Only addresses that name a place to go, never a program or a file to run: the page must not
// be able to start anything local.
constexpr std::array<std::string_view, 4> kOpenableSchemes = {"http", "https", "mailto", "tel"};

Status check_openable(std::string_view address) {
    auto scheme = url_scheme(address);
    if (std::find(kOpenableSchemes.begin(), kOpenableSchemes.end(), scheme) !=
        kOpenableSchemes.end())
        return {};
    return Error{"Refusing to open '" + std::string(address) +
                     "': only http, https, mailto and tel addresses are opened",
                 ErrorKind::refused};
}

class ShellOpenPlugin : public Plugin {
  public:
    std::string_view name() const override { return "shell"; }
    Expected<Start> initialize(const AppHandle& app, const nlohmann::json&) override {
        app_.emplace(app);
        return Start::Continue;
    }
    bool handle_command(std::string_view command, Invoke& invoke) override {
        if (command != "open") return false;
        auto path = command_arg_string(invoke.command, "path", invoke);
        if (!path.is_ok()) {
            invoke.resolver.reject(path.error());
            return true;
        }
        if (auto allowed = check_openable(path.value()); !allowed.is_ok()) {
            invoke.resolver.reject(allowed.message());
            return true;
        }
        auto app = app_ ? app_->lock() : std::nullopt;
        if (!app) {
            invoke.resolver.reject("the application has ended");
            return true;
        }
        app->open_uri(path.value(), [resolver = invoke.resolver](const Status& opened) {
            if (opened.is_ok())
                resolver.resolve("null");
            else
                resolver.reject(opened.message());
        });
        return true;
    }
    // A click on a link, or on anything inside one, that targets a new browsing context opens
    // in the system's program for it instead; the console stays where it is.
    std::string_view page_script() const override {
        return R"js((() => {
  const bridge = window.__ZUNO_BRIDGE__;
  if (!bridge) return;
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || !(event.target instanceof Element)) return;
    const link = event.target.closest('a[href]');
    if (!link || link.target !== '_blank' || !/^(https?|mailto|tel):/i.test(link.href)) return;
    event.preventDefault();
    bridge.invoke('plugin:shell|open', { path: link.href })
      .catch((error) => console.error('Failed to open ' + link.href + ': ' + error));
  });
})();
)js";
    }

  private:
    std::optional<WeakAppHandle> app_;  // the application owns its plug-ins
};

class DialogPlugin : public Plugin {
  public:
    std::string_view name() const override { return "dialog"; }
    Expected<Start> initialize(const AppHandle&, const nlohmann::json&) override {
        return Start::Continue;
    }
    // The engine's own dialogs are replaced: alert asks the shell and shows nothing itself;
    // confirm answers with a promise of the shell's answer.
    std::string_view page_script() const override {
        return R"js((() => {
  const bridge = window.__ZUNO_BRIDGE__;
  if (!bridge) return;
  const text = (value) => value === undefined ? '' : String(value);
  window.alert = (message) => {
    bridge.invoke('plugin:dialog|message', { message: text(message) }).catch(() => undefined);
  };
  window.confirm = (message) => bridge.invoke('plugin:dialog|confirm', { message: text(message) });
})();
)js";
    }
};

}  // namespace

std::unique_ptr<Plugin> shell_open_plugin() {
    return std::make_unique<ShellOpenPlugin>();
}
std::unique_ptr<Plugin> dialog_plugin() {
    return std::make_unique<DialogPlugin>();
}

}  // namespace zf
