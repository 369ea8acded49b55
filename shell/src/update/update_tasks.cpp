#include "update_tasks.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>

#include "plugins/notification_plugin.h"
#include "plugins/updater_plugin.h"

namespace zuno {
namespace {

// Events reach the page only while window "main" exists. The look-up travels with the event, so
// the download thread never waits for the main loop; an event that cannot be queued any more has
// nobody left to hear it.
void emit_to_main(const zf::AppHandle& app, std::string_view event, nlohmann::json payload) {
    (void)app.emit_while_window_exists("main", event, std::move(payload));
}

// The log names the error's kind and origin; the page is told its message.
void report_failure(const zf::AppHandle& app, std::string_view what, const zf::Error& error) {
    std::cerr << what << ": " << zf::describe(error) << std::endl;
    emit_to_main(app, "update-error", error.message);
}

// The new version starts from the replaced executable file, and this process ends. Should the new
// copy not start, this one goes on and says so.
void restart_into_new_version(const zf::AppHandle& app) {
    if (auto restarted = app.restart(); !restarted.is_ok())
        report_failure(app, "Failed to restart", restarted.failure());
}

// Whether a run is asking the release endpoint now. One check at a time: a run started meanwhile
// ends at once, and its starter hears the running check's outcome with every other listener.
std::atomic<bool> check_running{false};

// The check's outcome; empty when another run's check was under way. The slot is given back
// before the outcome is told, so a start that found it taken always hears that outcome.
asio::awaitable<std::optional<zf::Expected<std::optional<zf::Update>>>> check_once(
    const zf::Updater& updater) {
    if (check_running.exchange(true)) co_return std::nullopt;
    struct Release {
        ~Release() { check_running = false; }
    };
    std::optional<Release> slot(std::in_place);
    auto checked = co_await updater.check();
    slot.reset();
    co_return checked;
}

}  // namespace

zf::Task startup_update_task(zf::AppHandle app) {
    co_await zf::sleep_for(std::chrono::seconds(5));
    co_await run_update_flow(std::move(app));
}

zf::Task menu_update_task(zf::AppHandle app) {
    co_await run_update_flow(std::move(app));
}

std::uint8_t progress_percent(std::uint64_t received, std::uint64_t total) {
    double percent = static_cast<double>(received) / static_cast<double>(total) * 100.0;
    if (std::isnan(percent) || percent < 0) return 0;
    if (percent > 255) return 255;
    return static_cast<std::uint8_t>(percent);
}

zf::Task run_update_flow(zf::AppHandle app) {
    auto updater = zf::get_updater(app);
    if (!updater.is_ok()) {
        std::cerr << "Failed to get updater: " << zf::describe(updater.failure()) << std::endl;
        co_return;
    }

    auto outcome = co_await check_once(updater.value());
    if (!outcome) co_return;
    auto& checked = *outcome;
    if (!checked.is_ok()) {
        report_failure(app, "Update check failed", checked.failure());
        co_return;
    }
    if (!checked.value()) {
        std::cout << "No updates available" << std::endl;
        emit_to_main(app, "update-none", true);
        co_return;
    }
    zf::Update update = std::move(*checked.value());
    std::string version = update.version;
    std::cout << "Update available: " << version << std::endl;
    emit_to_main(app, "update-available", version);
    // Without the notification plug-in the event and the console line announce it alone.
    (void)zf::show_notification(app, {"ZUNO Club", "Доступна новая версия: v" + version});

    co_await zf::sleep_for(std::chrono::seconds(3));
    emit_to_main(app, "update-downloading", true);

    std::uint64_t received = 0;
    auto package = co_await updater->download(
        update,
        [&app, &received](std::size_t chunk, std::optional<std::uint64_t> total) {
            received += chunk;
            if (total) emit_to_main(app, "update-progress", progress_percent(received, *total));
        },
        [] { std::cout << "Download complete, preparing to install..." << std::endl; });
    if (!package.is_ok()) {
        report_failure(app, "Failed to install update", package.failure());
        co_return;
    }
    if (auto verified = updater->verify(package.value(), update); !verified.is_ok()) {
        report_failure(app, "Failed to install update", verified.failure());
        co_return;
    }
    if (auto installed = updater->install(std::move(package.value())); !installed.is_ok()) {
        report_failure(app, "Failed to install update", installed.failure());
        co_return;
    }

    std::cout << "Update installed successfully. Restarting..." << std::endl;
    emit_to_main(app, "update-installing", true);
    co_await zf::sleep_for(std::chrono::seconds(1));
    restart_into_new_version(app);
}

}  // namespace zuno
