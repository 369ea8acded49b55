/*
 * Checks the updater's settings once at start, keeps them, and later builds an Updater from them
 * on request. get_updater reads the stored settings without repeating the checks, so initialize
 * must have succeeded first.
 */
#include "updater_plugin.h"

namespace zf {

Expected<Plugin::Start> UpdaterPlugin::initialize(const AppHandle&,
                                                  const nlohmann::json& settings) {
    // Each `contains` has to precede its lookup, because operator[] on a const JSON object
    // requires the key to exist. The public key is only checked to be text here; get_updater
    // parses it and reports a malformed one.
    if (!settings.is_object() || !settings.contains("endpoints") ||
        !settings["endpoints"].is_array() || !settings.contains("pubkey") ||
        !settings["pubkey"].is_string())
        return Error{R"(the updater needs "endpoints" and "pubkey" settings)",
                     ErrorKind::invalid_argument};
    for (auto& endpoint : settings["endpoints"])
        if (!endpoint.is_string() || !endpoint.get<std::string>().starts_with("https://"))
            return Error{"update endpoints must be HTTPS addresses", ErrorKind::invalid_argument};
    if (settings.contains(kExtraCertificateAuthorities) &&
        !settings[kExtraCertificateAuthorities].is_string())
        return Error{
            "the updater's \"" + std::string(kExtraCertificateAuthorities) + "\" must be PEM text",
            ErrorKind::invalid_argument};
    // Zero is refused because libcurl takes it as no limit for the stall and whole-request times,
    // not as an immediate time-out.
    for (auto* key : {kConnectTimeout, kStallTimeout, kManifestDeadline})
        if (settings.contains(key) &&
            (!settings[key].is_number_integer() || settings[key].get<std::int64_t>() <= 0))
            return Error{"the updater's \"" + std::string(key) +
                         "\" must be a whole number above 0",
                         ErrorKind::invalid_argument};
    settings_ = settings;
    return Start::Continue;
}

Expected<Updater> get_updater(const AppHandle& app) {
    auto* plugin = app.plugin<UpdaterPlugin>();
    if (!plugin) return Error{"the updater plugin is not registered", ErrorKind::not_found};
    auto key = parse_minisign_public_key(plugin->settings()["pubkey"].get<std::string>());
    if (!key.is_ok()) return key.failure();
    auto& settings = plugin->settings();
    auto& package = app.context().package;
    auto& program = app.program();
    UpdateLimits limits;
    // The value already in `limits` serves as the default: with only a stall time of 10 set,
    // connect stays at 30 seconds and the manifest deadline at 120.
    for (auto [key, limit] : {std::pair{kConnectTimeout, &limits.connect},
                              std::pair{kStallTimeout, &limits.stall},
                              std::pair{kManifestDeadline, &limits.manifest_deadline}})
        *limit = std::chrono::seconds(settings.value(key, limit->count()));
    // If the program's location is unknown the path stays empty: checking and downloading still
    // work, and install returns an error.
    return Updater(UpdaterConfig{
        settings["endpoints"].get<std::vector<std::string>>(), key.value(), package.package_name,
        package.version, package.package_name + "/" + package.version.to_string(),
        settings.value(kExtraCertificateAuthorities, std::string()),
        program.is_ok() ? program.value().executable : std::filesystem::path(), limits});
}

}  // namespace zf
