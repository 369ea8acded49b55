#include "single_instance_plugin.h"

#include <filesystem>

#include "single_instance_channel.h"

namespace zf {
namespace {

constexpr std::string_view kName = "single-instance";
constexpr std::chrono::milliseconds kAnswerTimeout{5000};

class SingleInstancePlugin : public Plugin {
  public:
    explicit SingleInstancePlugin(SingleInstanceCallback callback)
        : callback_(std::move(callback)) {}
    std::string_view name() const override { return kName; }

    Expected<Start> initialize(const AppHandle& app, const nlohmann::json&) override {
        return acquire(app);
    }

    // Frees the lock and the socket, so that the restarted copy becomes the primary.
    void release_for_restart() override { primary_.reset(); }

    Expected<Start> take_back_after_failed_restart(const AppHandle& app) override {
        return acquire(app);
    }

  private:
    // Becomes the primary, or hands this start's arguments to the copy that is.
    Expected<Start> acquire(const AppHandle& app) {
        std::error_code ec;
        auto& program = app.program();
        single_instance::Message own{
            program.is_ok() ? program.value().arguments : std::vector<std::string>{},
            std::filesystem::current_path(ec).string()};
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
            return Error{e.what(), ErrorKind::platform};
        }
        return primary_ ? Start::Continue : Start::ExitSuccess;
    }

    SingleInstanceCallback callback_;
    std::unique_ptr<single_instance::Primary> primary_;
};

}  // namespace

Expected<std::unique_ptr<Plugin>> SingleInstancePluginBuilder::build_checked() {
    if (auto s = check_plugin_name(kName); !s.is_ok()) return s.failure();
    return std::unique_ptr<Plugin>(std::make_unique<SingleInstancePlugin>(std::move(callback_)));
}

}  // namespace zf
