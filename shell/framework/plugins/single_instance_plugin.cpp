#include "single_instance_plugin.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "single_instance_channel.h"

namespace zf {
namespace {

constexpr std::string_view kName = "single-instance";
constexpr std::chrono::milliseconds kAnswerTimeout{5000};

// This process's own command line, as the kernel keeps it.
std::vector<std::string> own_arguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\0') continue;
        args.push_back(all.substr(start, i - start));
        start = i + 1;
    }
    return args;
}

class SingleInstancePlugin : public Plugin {
  public:
    explicit SingleInstancePlugin(SingleInstanceCallback callback)
        : callback_(std::move(callback)) {}
    std::string_view name() const override { return kName; }

    Expected<Start> initialize(const AppHandle& app, const nlohmann::json&) override {
        std::error_code ec;
        single_instance::Message own{own_arguments(), std::filesystem::current_path(ec).string()};
        // The listener belongs to this plug-in, which the application owns: it keeps only a
        // weak reference, or the application and its lock would never be released.
        auto deliver = [weak = WeakAppHandle(app),
                        callback = callback_](single_instance::Message m) {
            auto app = weak.lock();
            if (!app) return;
            app->run_on_main_thread([app = *app, callback, m = std::move(m)]() mutable {
                if (callback) callback(app, std::move(m.args), std::move(m.cwd));
            });
        };
        try {
            primary_ = single_instance::acquire_or_forward(app.context().config.identifier, own,
                                                           deliver, kAnswerTimeout);
        } catch (const std::exception& e) {
            return Error{e.what()};
        }
        return primary_ ? Start::Continue : Start::ExitSuccess;
    }

  private:
    SingleInstanceCallback callback_;
    std::unique_ptr<single_instance::Primary> primary_;
};

}  // namespace

Expected<std::unique_ptr<Plugin>> SingleInstancePluginBuilder::build_checked() {
    if (auto s = check_plugin_name(kName); !s) return Error{s.message()};
    return std::unique_ptr<Plugin>(std::make_unique<SingleInstancePlugin>(std::move(callback_)));
}

}  // namespace zf
