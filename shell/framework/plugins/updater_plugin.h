#pragma once
// The self-update plug-in: takes its settings ("endpoints", "pubkey", "windows", and for test
// builds "extraCertificateAuthorities": PEM certificates trusted besides the system's, and
// "connectTimeoutSeconds", "stallTimeoutSeconds" and "manifestDeadlineSeconds": shorter limits of
// its requests than UpdateLimits gives) from the configuration's "updater" entry at start.

#include <memory>

#include "core/app.h"
#include "updater.h"

namespace zf {

inline constexpr const char* kExtraCertificateAuthorities = "extraCertificateAuthorities";
inline constexpr const char* kConnectTimeout = "connectTimeoutSeconds";
inline constexpr const char* kStallTimeout = "stallTimeoutSeconds";
inline constexpr const char* kManifestDeadline = "manifestDeadlineSeconds";

class UpdaterPlugin : public Plugin {
  public:
    std::string_view name() const override { return "updater"; }
    Expected<Start> initialize(const AppHandle& app, const nlohmann::json& settings) override;
    const nlohmann::json& settings() const { return settings_; }

  private:
    nlohmann::json settings_;
};

class UpdaterPluginBuilder {
  public:
    std::unique_ptr<Plugin> build() { return std::make_unique<UpdaterPlugin>(); }
};

// An updater built from the plug-in's settings and the application's package name and version.
Expected<Updater> get_updater(const AppHandle& app);

}  // namespace zf
