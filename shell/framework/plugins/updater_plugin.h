#pragma once
// The self-update plug-in: takes its settings ("endpoints", "pubkey", "windows") from the
// configuration's "updater" entry at start.

#include <memory>

#include "core/app.h"
#include "updater.h"

namespace zf {

class UpdaterPlugin : public Plugin {
  public:
    explicit UpdaterPlugin(std::string ca_file = {}) : ca_file_(std::move(ca_file)) {}
    std::string_view name() const override { return "updater"; }
    Expected<Start> initialize(const AppHandle& app, const nlohmann::json& settings) override;
    const nlohmann::json& settings() const { return settings_; }
    const std::string& ca_file() const { return ca_file_; }

  private:
    nlohmann::json settings_;
    std::string ca_file_;
};

class UpdaterPluginBuilder {
  public:
    // Trusts the authorities in this PEM file instead of the system's (tests serve their own);
    // the peer is verified either way.
    UpdaterPluginBuilder& certificate_authorities(std::string pem_file) {
        ca_file_ = std::move(pem_file);
        return *this;
    }
    std::unique_ptr<Plugin> build() { return std::make_unique<UpdaterPlugin>(ca_file_); }

  private:
    std::string ca_file_;
};

// An updater built from the plug-in's settings and the application's package name and version.
Expected<Updater> get_updater(const AppHandle& app);

}  // namespace zf
