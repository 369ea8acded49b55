#include "updater_plugin.h"

namespace zf {

Expected<Plugin::Start> UpdaterPlugin::initialize(const AppHandle&,
                                                  const nlohmann::json& settings) {
    if (!settings.is_object() || !settings.contains("endpoints") ||
        !settings["endpoints"].is_array() || !settings.contains("pubkey") ||
        !settings["pubkey"].is_string())
        return Error{"the updater needs \"endpoints\" and \"pubkey\" settings"};
    for (auto& endpoint : settings["endpoints"])
        if (!endpoint.is_string() || !endpoint.get<std::string>().starts_with("https://"))
            return Error{"update endpoints must be HTTPS addresses"};
    settings_ = settings;
    return Start::Continue;
}

Expected<Updater> get_updater(const AppHandle& app) {
    auto* plugin = app.plugin<UpdaterPlugin>();
    if (!plugin) return Error{"the updater plugin is not registered"};
    auto key = parse_minisign_public_key(plugin->settings()["pubkey"].get<std::string>());
    if (!key) return Error{key.error()};
    auto& package = app.context().package;
    return Updater(UpdaterConfig{plugin->settings()["endpoints"].get<std::vector<std::string>>(),
                                 key.value(), package.version,
                                 package.package_name + "/" + package.version.to_string(),
                                 plugin->ca_file()});
}

}  // namespace zf
