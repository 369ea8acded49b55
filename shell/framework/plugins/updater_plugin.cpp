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

Status get_updater(const AppHandle& app) {
    if (!app.plugin<UpdaterPlugin>()) return Error{"the updater plugin is not registered"};
    return Error{"the update service is not available in this build"};
}

}  // namespace zf
