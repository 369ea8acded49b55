#pragma once
// The self-update plug-in: takes its settings ("endpoints", "pubkey", "windows") from the
// configuration's "updater" entry at start.

#include <memory>

#include "core/app.h"

namespace zf {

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

// The update service itself (check, download, signature check, install) is not part of this
// build yet, so asking for it fails with the reason.
Status get_updater(const AppHandle& app);

}  // namespace zf
