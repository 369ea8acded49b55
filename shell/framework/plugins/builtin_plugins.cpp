#include "builtin_plugins.h"

namespace zf {
namespace {

class NamedPlugin : public Plugin {
  public:
    explicit NamedPlugin(std::string_view name) : name_(name) {}
    std::string_view name() const override { return name_; }
    Expected<Start> initialize(const AppHandle&, const nlohmann::json&) override {
        return Start::Continue;
    }

  private:
    std::string_view name_;
};

}  // namespace

std::unique_ptr<Plugin> shell_open_plugin() {
    return std::make_unique<NamedPlugin>("shell");
}
std::unique_ptr<Plugin> dialog_plugin() {
    return std::make_unique<NamedPlugin>("dialog");
}

}  // namespace zf
