// The update flow end to end on the headless backend, against a local HTTPS release server and
// packages signed with minisign: its console lines, the events the page hears and the
// notification, for each way a run can end.

#include <gtest/gtest.h>

#include <iostream>
#include <mutex>
#include <sstream>

#include "context/create_context.h"
#include "core/app.h"
#include "headless/headless_backend.h"
#include "plugins/notification_plugin.h"
#include "plugins/updater_plugin.h"
#include "release_fixture.h"
#include "update/update_tasks.h"

namespace zuno::testing {
namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::pair<std::string, nlohmann::json>>;

const char* const kEvents[] = {"update-none",     "update-available",  "update-downloading",
                               "update-progress", "update-installing", "update-error"};
const std::string kNotInstalled = "installing updates is not supported on this platform";

// Lets every window listen to events and call nothing else.
class ListenOnly : public zf::AccessAuthority {
  public:
    zf::Status check(std::string_view command, std::string_view) const override {
        if (command == "plugin:event|listen") return {};
        return zf::Error{"Command " + std::string(command) + " not allowed by ACL"};
    }
};

struct Outcome {
    Events events;
    std::string out, err;
    std::vector<zf::Notification> notifications;
};

nlohmann::json updater_settings(const std::string& endpoint, const std::string& public_key) {
    return {{"endpoints", {endpoint}},
            {"pubkey", public_key},
            {"windows", {{"installMode", "passive"}}}};
}

std::string manifest(const std::string& version, const std::string& url,
                     const std::string& signature) {
    return nlohmann::json{{"version", version},
                          {"notes", "fixes"},
                          {"pub_date", "2026-12-01T10:00:00Z"},
                          {"platforms",
                           {{"linux-x86_64", {{"url", url}, {"signature", signature}}},
                            {"windows-x86_64", {{"url", url + ".exe"}, {"signature", "x"}}}}}}
        .dump();
}

// Marks the end through the main thread's queue: by then every event of the run has arrived.
zf::Task run_and_mark(zf::AppHandle app, std::shared_ptr<bool> done) {
    co_await run_update_flow(app);
    app.run_on_main_thread([done] { *done = true; });
}

// The shell's context with the given updater settings, on the headless backend; the page of the
// window labelled `window` listens to every update event.
class FlowApp {
  public:
    FlowApp(nlohmann::json settings, const std::string& ca_file, const std::string& window = "main")
        : shown_(std::make_shared<Shown>()) {
        auto context = create_context();
        context.config.plugins["updater"] = std::move(settings);
        context.config.windows.at(0).label = window;
        context.access = std::make_shared<ListenOnly>();
        auto owned = std::make_unique<zf::headless::HeadlessBackend>();
        backend_ = owned.get();
        zf::AppBuilder builder;
        builder.add_plugin(zf::UpdaterPluginBuilder{}.certificate_authorities(ca_file).build());
        builder.add_plugin(
            std::make_unique<zf::NotificationPlugin>([shown = shown_](const zf::Notification& n) {
                std::lock_guard lock(shown->mutex);
                shown->list.push_back(n);
                return zf::Status{};
            }));
        auto built = std::move(builder).build(std::move(context), std::move(owned));
        if (!built) {
            error = built.error();
            return;
        }
        app_ = *built.value();
        for (int handler = 0; auto event : kEvents) {
            auto call = backend_->invoke_from_page(
                window,
                nlohmann::json{
                    {"cmd", "plugin:event|listen"},
                    {"args", {{"event", event}, {"target", "*"}, {"handler", ++handler}}}}
                    .dump());
            backend_->run_until([&] { return !call->answers().empty(); }, 5s);
            EXPECT_TRUE(call->answers().at(0).ok) << call->answers().at(0).text;
        }
    }

    Outcome run_flow() {
        std::ostringstream out, err;
        auto* old_out = std::cout.rdbuf(out.rdbuf());
        auto* old_err = std::cerr.rdbuf(err.rdbuf());
        auto done = std::make_shared<bool>(false);
        zf::spawn_task(run_and_mark(*app_, done));
        bool ended = backend_->run_until([&] { return *done; }, 45s);
        std::cout.rdbuf(old_out);
        std::cerr.rdbuf(old_err);
        EXPECT_TRUE(ended) << "the flow did not end";

        Outcome outcome{delivered_events(), out.str(), err.str(), {}};
        std::lock_guard lock(shown_->mutex);
        outcome.notifications = shown_->list;
        backend_->clear_actions();
        return outcome;
    }

    std::string error;

  private:
    Events delivered_events() const {
        Events events;
        for (auto& action : backend_->actions()) {
            if (action.what != "eval") continue;
            auto& script = action.detail;
            auto start = script.find(',', script.find("runCallback(")) + 1;
            auto delivery = nlohmann::json::parse(script.substr(start, script.rfind(");") - start));
            events.emplace_back(delivery["event"], delivery["payload"]);
        }
        return events;
    }

    struct Shown {
        std::mutex mutex;
        std::vector<zf::Notification> list;
    };
    zf::headless::HeadlessBackend* backend_ = nullptr;
    std::optional<zf::AppHandle> app_;
    std::shared_ptr<Shown> shown_;
};

// A release server offering version `version` of a package of `size` bytes, signed by `key`.
struct Release {
    SigningKey key;
    ReleaseServer server;
    std::string package;

    explicit Release(std::size_t size = 300000) {
        for (std::size_t i = 0; i < size; ++i) package += char(i * 7 % 251);
        server.put("zuno-club.pkg", package);
    }
    void offer(const std::string& version, const std::string& url, const std::string& signature) {
        server.put("latest.json", manifest(version, url, signature));
    }
    void offer(const std::string& version, const std::string& path = "/zuno-club.pkg") {
        offer(version, server.url(path), base64(key.signature_file(package)));
    }
    FlowApp app(const std::string& window = "main") {
        return FlowApp(updater_settings(server.url("/latest.json"), key.public_key()),
                       server.ca_file(), window);
    }
};

const std::string kAnnounced = "Update available: 0.4.0\n";
const std::string kDownloaded = "Download complete, preparing to install...\n";
const zf::Notification kNotification{"ZUNO Club", "Доступна новая версия: v0.4.0"};

// The events of a found update: announced, downloading, progress (non-decreasing, ending at 100
// when the length is known), then the failure `message`.
void expect_found_update_events(const Events& events, bool with_progress,
                                const std::string& message) {
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(),
              (std::pair<std::string, nlohmann::json>{"update-available", "0.4.0"}));
    EXPECT_EQ(events[1], (std::pair<std::string, nlohmann::json>{"update-downloading", true}));
    EXPECT_EQ(events.back(), (std::pair<std::string, nlohmann::json>{"update-error", message}));
    std::vector<int> progress;
    for (std::size_t i = 2; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].first, "update-progress");
        progress.push_back(events[i].second.get<int>());
    }
    if (!with_progress) {
        EXPECT_TRUE(progress.empty());
        return;
    }
    ASSERT_GE(progress.size(), 2u) << "the package arrives in several chunks";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);
}

TEST(UpdateFlow, NothingNewerSendsUpdateNoneOnly) {
    Release release;
    auto app = release.app();
    for (auto version : {"0.3.1", "0.3.0", "0.3.1-rc.1", "0.1.9"}) {
        release.offer(version);
        auto outcome = app.run_flow();
        EXPECT_EQ(outcome.events, (Events{{"update-none", true}})) << version;
        EXPECT_EQ(outcome.out, "No updates available\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.notifications.empty());
    }
}

TEST(UpdateFlow, NewerVersionIsAnnouncedDownloadedVerifiedAndNotInstalledHere) {
    Release release;
    release.offer("0.4.0");
    auto outcome = release.app().run_flow();
    expect_found_update_events(outcome.events, true, kNotInstalled);
    EXPECT_EQ(outcome.out, kAnnounced + kDownloaded);
    EXPECT_EQ(outcome.err, "Failed to install update: " + kNotInstalled + "\n");
    ASSERT_EQ(outcome.notifications.size(), 1u);
    EXPECT_EQ(outcome.notifications[0].title, kNotification.title);
    EXPECT_EQ(outcome.notifications[0].body, kNotification.body);
}

TEST(UpdateFlow, WithoutALengthTheDownloadGoesOnWithoutProgress) {
    Release release;
    release.offer("0.4.0", "/nolength/zuno-club.pkg");
    auto outcome = release.app().run_flow();
    expect_found_update_events(outcome.events, false, kNotInstalled);
    EXPECT_EQ(outcome.out, kAnnounced + kDownloaded);
}

TEST(UpdateFlow, WithoutWindowMainNoEventIsSentButTheRunGoesOn) {
    Release release;
    release.offer("0.4.0");
    auto outcome = release.app("other").run_flow();
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_EQ(outcome.out, kAnnounced + kDownloaded);
    EXPECT_EQ(outcome.err, "Failed to install update: " + kNotInstalled + "\n");
    EXPECT_EQ(outcome.notifications.size(), 1u);
}

TEST(UpdateFlow, AFailedDownloadOrSignatureInstallsNothing) {
    Release release;
    SigningKey other_key;
    auto app = release.app();
    struct Case {
        const char* what;
        std::string url, signature;
        std::string message;
        bool downloaded;
    };
    auto package_url = release.server.url("/zuno-club.pkg");
    for (auto& c : std::vector<Case>{
             {"other content signed", package_url,
              base64(release.key.signature_file(release.package + "x")),
              "the update's signature does not match its content", true},
             {"signed by another key", package_url,
              base64(other_key.signature_file(release.package)),
              "the update was signed with a key other than the trusted one", true},
             {"no such package", release.server.url("/missing.pkg"),
              base64(release.key.signature_file(release.package)),
              "Download request failed with status: 404", false},
             {"plain HTTP", "http://localhost:1/zuno-club.pkg",
              base64(release.key.signature_file(release.package)),
              "Protocol \"http\" not supported or disabled in libcurl", false},
         }) {
        SCOPED_TRACE(c.what);
        release.offer("0.4.0", c.url, c.signature);
        auto outcome = app.run_flow();
        ASSERT_FALSE(outcome.events.empty());
        auto message = outcome.events.back().second.get<std::string>();
        EXPECT_EQ(message, c.message);
        expect_found_update_events(outcome.events, c.downloaded, message);
        EXPECT_EQ(outcome.out, kAnnounced + (c.downloaded ? kDownloaded : ""));
        EXPECT_EQ(outcome.err, "Failed to install update: " + message + "\n");
    }
}

TEST(UpdateFlow, AFailedCheckSendsUpdateErrorOnly) {
    Release release;
    struct Case {
        const char* what;
        std::string endpoint, ca_file, manifest;
    };
    auto endpoint = release.server.url("/latest.json");
    auto ca = release.server.ca_file();
    for (auto& c : std::vector<Case>{
             {"server down", "https://localhost:1/latest.json", ca, ""},
             {"untrusted certificate", endpoint, "/etc/ssl/certs/ca-certificates.crt",
              manifest("0.4.0", "x", "y")},
             {"no manifest", release.server.url("/none.json"), ca, ""},
             {"not JSON", endpoint, ca, "<html>"},
             {"no version", endpoint, ca, R"({"platforms":{}})"},
             {"nothing for this platform", endpoint, ca,
              R"({"version":"0.4.0","platforms":{"windows-x86_64":{"url":"u","signature":"s"}}})"},
         }) {
        SCOPED_TRACE(c.what);
        release.server.put("latest.json", c.manifest);
        auto outcome =
            FlowApp(updater_settings(c.endpoint, release.key.public_key()), c.ca_file).run_flow();
        ASSERT_EQ(outcome.events.size(), 1u);
        EXPECT_EQ(outcome.events[0].first, "update-error");
        auto message = outcome.events[0].second.get<std::string>();
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(outcome.err, "Update check failed: " + message + "\n");
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.notifications.empty());
    }
}

TEST(UpdateFlow, AnUnusableKeyLeavesOnlyTheConsoleLine) {
    Release release;
    release.offer("0.4.0");
    auto outcome = FlowApp(updater_settings(release.server.url("/latest.json"), base64("no key")),
                           release.server.ca_file())
                       .run_flow();
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "Failed to get updater: the update public key is not a minisign public key\n");
}

TEST(UpdateFlow, TheUpdaterTakesOnlyHttpsEndpoints) {
    SigningKey key;
    FlowApp app(updater_settings("http://localhost/club/latest.json", key.public_key()), "");
    EXPECT_NE(app.error.find("HTTPS"), std::string::npos) << app.error;
}

}  // namespace
}  // namespace zuno::testing
