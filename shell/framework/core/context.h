#pragma once
// The compiled-in description of an application that the framework starts from.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "access_control.h"
#include "http.h"
#include "semver.h"

namespace zf {

enum class Theme { Light, Dark };

// An RGBA image (8 bits per channel, rows top to bottom) whose pixels live elsewhere,
// usually in the program's read-only data.
struct Image {
    std::span<const std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// One application window. The defaults are the framework's own; an application states
// only what differs. On X11 without a compositor, shadow, transparency, capture protection
// and the maximize/minimize switches are the window manager's business and have no effect.
struct WindowConfig {
    std::string label = "main";
    std::string url = "index.html";  // relative: a file of the embedded content
    std::string title = "App";
    double width = 800, height = 600;  // logical pixels
    std::optional<double> min_width, min_height, max_width, max_height;
    bool center = false;
    bool prevent_overflow = false;  // shrink/move to fit a smaller screen
    std::optional<Theme> theme;
    bool create = true;
    bool visible = true;
    bool focus = true;
    bool resizable = true, maximizable = true, minimizable = true, closable = true;
    bool decorations = true;
    bool shadow = true;
    bool fullscreen = false, maximized = false, transparent = false;
    bool always_on_top = false, always_on_bottom = false, visible_on_all_workspaces = false;
    bool skip_taskbar = false;
    bool content_protected = false;
    bool incognito = false;  // false: web storage persists in the per-user data folder
    bool javascript = true;
    bool zoom_hotkeys = false;
    bool drag_drop = true;
    bool use_https_scheme = false;  // false: the content origin is the plain form, zuno://localhost
};

struct SecuritySettings {
    std::optional<std::string> csp;
    std::optional<std::string> dev_csp;
    std::optional<std::map<std::string, std::string>> headers;
    std::vector<std::string> capabilities;
    bool dangerous_disable_csp_modification = false;
    bool asset_protocol_enabled = false;
    std::vector<std::string> asset_protocol_scope;
    bool freeze_prototype = false;
    bool isolation_pattern = false;  // false: the page talks to the bridge directly
};

struct BuildSettings {
    std::string dev_url;  // parsed and checked when the context is built
    std::string frontend_dist;
    std::vector<std::string> bundle_icons;
};

struct AppConfiguration {
    std::string product_name;
    std::string version;
    std::string identifier;
    std::vector<WindowConfig> windows;
    SecuritySettings security;
    bool tray = false;             // a tray declared in configuration; absent when built in code
    bool with_global_api = false;  // publish the framework's page-side API as a global object
    nlohmann::json plugins = nlohmann::json::object();  // plug-in name -> its settings
    BuildSettings build;
};

struct PackageInformation {
    std::string name;
    SemVer version;
    std::string authors;
    std::string description;
    std::string package_name;
};

// Answers every request of the application's windows to its own content origin.
using ContentHandler = std::function<HttpResponse(std::string_view url)>;

struct ApplicationContext {
    AppConfiguration config;
    PackageInformation package;
    std::optional<Image> default_window_icon;
    // Without an authority the page may call no built-in command.
    std::shared_ptr<const AccessAuthority> access;
    ContentHandler content;
};

// The scheme and pseudo-host of the application's own content.
inline constexpr std::string_view kContentScheme = "zuno";
inline constexpr std::string_view kContentOrigin = "zuno://localhost";

}  // namespace zf
