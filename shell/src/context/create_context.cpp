/*
 * Assembles the configuration, package data, access rules and content handler from compiled-in
 * constants. Values that need parsing are checked on the way, and a bad one throws instead of
 * yielding a half-built context. Since context_thread_body runs this on the context thread,
 * run_with learns of a failure when it joins that thread.
 */
#include "create_context.h"

#include <charconv>
#include <stdexcept>

#include "access/access_data.h"
#include "app_config.h"
#include "context/console_table.h"
#include "icons/default_icon.h"
#include "plugins/updater_plugin.h"

namespace zuno {
namespace {

// Checks "scheme://host:port/path"; the development address is a fixed text, so a failure here
// is a fault of the build.
std::string parse_address(std::string_view text) {
    auto scheme_end = text.find("://");
    // Without "://" this stays npos, which keeps the searches below harmless until the combined
    // check rejects the text.
    auto host_start = scheme_end == std::string_view::npos ? scheme_end : scheme_end + 3;
    auto path_start = text.find('/', host_start);
    auto colon = text.rfind(':', path_start);
    if (scheme_end == 0 || scheme_end == std::string_view::npos || path_start == host_start ||
        colon == std::string_view::npos || colon < host_start)
        throw std::invalid_argument("invalid address: " + std::string(text));
    unsigned port = 0;
    auto digits = text.substr(colon + 1, path_start - colon - 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // from_chars stops at the first character that is not a digit, so the end is compared too:
    // "14x" fails though 14 was read. Port 0 and values above 65535 are refused.
    if (ec != std::errc{} || end != digits.data() + digits.size() || port == 0 || port > 65535)
        throw std::invalid_argument("invalid port in address: " + std::string(text));
    return std::string(text);
}

zf::WindowConfig main_window() {
    zf::WindowConfig w;
    // Must equal kMainWindow, the label by which the tray and window handlers look this window up.
    w.label = "main";
    w.url = "index.html";
    w.title = config::kMainWindowTitle;
    w.width = config::kMainWindowWidth;
    w.height = config::kMainWindowHeight;
    w.center = true;
    w.prevent_overflow = false;
    w.theme = zf::Theme::Dark;
    return w;
}

nlohmann::json updater_settings() {
    nlohmann::json updater = nlohmann::json::object();
    updater["endpoints"] = nlohmann::json::array(
        {std::string(config::release_server()) + std::string(config::kUpdatePath)});
    updater["pubkey"] = std::string(config::updater_public_key());
    updater["windows"] = {{"installMode", std::string(config::kUpdateInstallMode)}};
    // The key is left out altogether when there are no extra authorities.
    if (auto extra = config::updater_extra_certificate_authorities(); !extra.empty())
        updater[zf::kExtraCertificateAuthorities] = std::string(extra);
    return updater;
}

}  // namespace

zf::ApplicationContext create_context() {
    zf::AppConfiguration cfg;
    cfg.product_name = config::kProductName;
    cfg.version = config::kVersion;
    cfg.identifier = config::kIdentifier;
    cfg.windows = {main_window()};
    cfg.security = zf::SecuritySettings{};  // no policy, no extra headers, no capabilities
    // The tray icon is built in setup_app instead, where its menu and handlers are attached.
    cfg.tray = false;
    cfg.with_global_api = false;
    cfg.build.dev_url = parse_address(config::kDevUrl);
    cfg.build.frontend_dist = config::kFrontendDist;
    cfg.build.bundle_icons = {std::string(config::kBundleIcon)};
    cfg.plugins = nlohmann::json::object();
    cfg.plugins["updater"] = updater_settings();

    // The configuration keeps the version as text while the package needs it parsed, so both come
    // from the same constant.
    auto version = zf::parse_semver(config::kVersion);
    if (!version) throw std::invalid_argument("invalid version " + std::string(config::kVersion));
    zf::PackageInformation package{std::string(config::kProductName), *version,
                                   std::string(config::kAuthors), std::string(config::kDescription),
                                   std::string(config::kPackageName)};

    auto access = zf::access_authority_new(config::access_manifests(), config::access_grants());
    if (!access.is_ok())
        throw std::logic_error("invalid access-control data: " + zf::describe(access.failure()));

    zf::ApplicationContext context;
    context.config = std::move(cfg);
    context.package = std::move(package);
    context.default_window_icon = zf::Image{config::default_icon_rgba(), 32, 32};
    context.access = std::move(access).value();
    // The handler captures nothing and fetches the table on each request, so it does not depend on
    // this function's locals.
    context.content = [](std::string_view url) {
        return serve_embedded_request(console_table(), url, zf::kContentOrigin);
    };
    return context;
}

zf::ApplicationContext context_thread_body() {
    return create_context();
}

}  // namespace zuno
