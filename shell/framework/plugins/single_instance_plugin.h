#pragma once
// Keeps one running copy per user: a later start hands its arguments and working folder to the
// running copy, whose callback runs on the main thread, and then exits 0 before any window.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"

namespace zf {

using SingleInstanceCallback =
    std::function<void(const AppHandle&, std::vector<std::string> args, std::string cwd)>;

class SingleInstancePluginBuilder {
  public:
    SingleInstancePluginBuilder& set_callback(SingleInstanceCallback callback) {
        callback_ = std::move(callback);
        return *this;
    }
    // Fails only for a reserved plug-in name.
    Expected<std::unique_ptr<Plugin>> build_checked();

  private:
    SingleInstanceCallback callback_;
};

inline SingleInstancePluginBuilder single_instance_plugin_new() {
    return {};
}

}  // namespace zf
