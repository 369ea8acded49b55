// The update flow end to end on the headless backend, against a local HTTPS release server and
// packages signed with minisign: its console lines, the events the page hears, the notification,
// the installed program file and its new start, for each way a run can end.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <regex>
#include <sstream>

#include "commands/invoke_handler.h"
#include "context/create_context.h"
#include "core/app.h"
#include "headless/headless_backend.h"
#include "plugins/notification_plugin.h"
#include "plugins/single_instance_channel.h"
#include "plugins/single_instance_plugin.h"
#include "plugins/updater_plugin.h"
#include "release_fixture.h"
#include "update/update_tasks.h"

namespace zuno::testing {
namespace {

using namespace std::chrono_literals;
using Events = std::vector<std::pair<std::string, nlohmann::json>>;

// FlowApp puts one listener on each of these. An event missing from this list would not show up in
// any outcome.
const char* const kEvents[] = {"update-none",     "update-available",  "update-downloading",
                               "update-progress", "update-installing", "update-error"};

// Lets every window listen to events and call nothing else.
class ListenOnly : public zf::AccessAuthority {
  public:
    // An empty status allows the command, an error refuses it.
    zf::Status check(std::string_view command, std::string_view) const override {
        if (command == "plugin:event|listen") return {};
        return zf::Error{"Command " + std::string(command) + " not allowed by ACL"};
    }
};

// What one run left behind. The events and console texts are that run's own, while notifications
// holds all that the app has shown so far.
struct Outcome {
    Events events;
    std::string out, err;
    std::vector<zf::Notification> notifications;
};

// The log is the one line of a failed step: what failed, the error's message, then the error's
// kind and the source line that made it.
::testing::AssertionResult logged(const std::string& log, const std::string& what,
                                  const std::string& message) {
    // The opening bracket belongs to the head, so the message must match up to its last character.
    // The source file is then looked for behind it, where the message itself cannot supply a
    // match.
    const std::string head = what + ": " + message + " (";
    if (log.starts_with(head) && log.ends_with(")\n") && log.find('\n') == log.size() - 1 &&
        log.find(".cpp:", head.size()) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the log is: " << log;
}

nlohmann::json updater_settings(const std::string& endpoint, const std::string& public_key,
                                const std::string& ca_file = {}) {
    // The inner braces around endpoint make a JSON array with one entry.
    nlohmann::json settings = {{"endpoints", {endpoint}},
                               {"pubkey", public_key},
                               {"windows", {{"installMode", "passive"}}}};
    // The setting holds the certificate's text, not its path. Without it the test server's
    // certificate is not trusted, which one of the failed checks uses.
    if (!ca_file.empty()) settings["extraCertificateAuthorities"] = read_file(ca_file);
    return settings;
}

// The program an install replaces in these tests (never the test's own executable): a file in a
// folder of its own, started with arguments of its own.
class InstalledProgram {
  public:
    // Differs from any package, so a comparison of contents shows whether an install touched the
    // file.
    static constexpr const char* kOldContent = "#!/bin/sh\nexit 3\n";

    InstalledProgram() {
        write_file(path(), kOldContent);
        // A newly written file is not executable. The tests later check that the installed file
        // has this same mode.
        std::filesystem::permissions(path(), std::filesystem::perms(0755));
    }
    std::string path() const { return folder_.path() + "/zuno-club"; }
    // The first argument is the program's own path, as argv[0]. "two words" shows that an argument
    // with a space survives the new start as one.
    zf::ProgramImage image() const { return {path(), {path(), "--from-test", "two words"}}; }
    std::string content() const { return read_file(path()); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(folder_.path()))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // What the package wrote when it was started: its arguments, one a line.
    std::string started_with() const { return read_file(path() + ".started"); }

  private:
    // Removed with the object, so the program has to outlive the run that installs into it.
    TempFolder folder_;
};

// An executable package: a script that writes down its arguments next to itself, padded to
// `size` bytes after its end.
std::string recording_package(std::size_t size) {
    // The arguments are written to a temporary name and then moved, so ".started" is complete as
    // soon as it exists. "exit 0" keeps the shell from running the padding as commands.
    std::string package =
        "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$0.started.tmp\"\n"
        "mv \"$0.started.tmp\" \"$0.started\"\nexit 0\n";
    // Pads to exactly size bytes; a size below the script's own length leaves the script whole.
    for (std::size_t i = 0; package.size() < size; ++i) package += char('a' + i % 26);
    return package;
}

std::string manifest(const std::string& version, const std::string& url,
                     const std::string& signature) {
    // The Windows entry has another address and an unusable signature, so a run that picked the
    // wrong platform would fail.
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
    // The parameters are taken by value because a suspended coroutine can outlive its caller's
    // variables, for instance when run_flow stops waiting.
    co_await run_update_flow(app);
    app.run_on_main_thread([done] { *done = true; });
}

// The shell's context with the given updater settings, on the headless backend; the page of the
// window labelled `window` listens to every update event.
class FlowApp {
  public:
    // If building fails, the reason goes to error and app_ stays empty. A test that may meet this
    // has to look at error before it runs anything.
    FlowApp(nlohmann::json settings, const std::string& window = "main",
            std::optional<zf::ProgramImage> program = std::nullopt,
            std::unique_ptr<zf::Plugin> single_instance = nullptr)
        : shown_(std::make_shared<Shown>()) {
        auto context = create_context();
        context.config.plugins["updater"] = std::move(settings);
        // Renames the window rather than adding one, so with another label there is no "main" at
        // all.
        context.config.windows.at(0).label = window;
        context.access = std::make_shared<ListenOnly>();
        auto owned = std::make_unique<zf::headless::HeadlessBackend>();
        // The builder takes over ownership below. This pointer only watches, and serves to drive
        // the loop and read what the backend did.
        backend_ = owned.get();
        zf::AppBuilder builder;
        builder.add_plugin(zf::UpdaterPluginBuilder{}.build());
        builder.add_plugin(
            std::make_unique<zf::NotificationPlugin>([shown = shown_](const zf::Notification& n) {
                // The callback shares ownership of the list, so it stays valid for as long as the
                // plugin does. The lock pairs with the one in run_flow.
                std::lock_guard lock(shown->mutex);
                shown->list.push_back(n);
                return zf::Status{};
            }));
        if (single_instance) builder.add_plugin(std::move(single_instance));
        // Tests that give no program use runs that end before an install, so nothing gets
        // replaced.
        if (program) builder.program(*program);
        builder.invoke_handler(commands::invoke_handler);
        auto built = std::move(builder).build(std::move(context), std::move(owned));
        if (!built.is_ok()) {
            error = built.error();
            return;
        }
        app_ = *built.value();
        // Handler ids run from 1 to 6, one for each event.
        for (int handler = 0; auto event : kEvents) {
            auto call = backend_->invoke_from_page(
                window,
                nlohmann::json{
                    {"cmd", "plugin:event|listen"},
                    {"args", {{"event", event}, {"target", "*"}, {"handler", ++handler}}}}
                    .dump());
            // The answer arrives through the backend's loop, so the loop has to turn before it can
            // be read.
            backend_->run_until([&] { return !call->answers().empty(); }, 5s);
            EXPECT_TRUE(call->answers().at(0).ok) << call->answers().at(0).text;
        }
    }

    Outcome run_flow() {
        std::ostringstream out, err;
        // Console output is caught by swapping the stream buffers. The old ones must be back
        // before out and err are destroyed.
        auto* old_out = std::cout.rdbuf(out.rdbuf());
        auto* old_err = std::cerr.rdbuf(err.rdbuf());
        auto done = std::make_shared<bool>(false);
        zf::spawn_task(run_and_mark(*app_, done));
        // Waits for the mark and not for a certain event, since some runs send no event at all.
        bool ended = backend_->run_until([&] { return *done; }, 45s);
        std::cout.rdbuf(old_out);
        std::cerr.rdbuf(old_err);
        // Checked only after the buffers are back, so that a failure message reaches the real
        // console.
        EXPECT_TRUE(ended) << "the flow did not end";

        // Taken before clear_actions below, which empties the record so that a further run on the
        // same app reports only its own events.
        Outcome outcome{delivered_events(), out.str(), err.str(), {}};
        std::lock_guard lock(shown_->mutex);
        outcome.notifications = shown_->list;
        backend_->clear_actions();
        return outcome;
    }

    // The application asked to end (as a restart does once the new copy runs).
    bool ended() const { return backend_->quit_requested(); }

    // The page of `window` calls `command`; gives its answer.
    zf::headless::PageAnswer call(const std::string& command, const std::string& window = "main") {
        auto call = backend_->invoke_from_page(
            window, nlohmann::json{{"cmd", command}, {"args", nlohmann::json::object()}}.dump());
        // Without an answer in time the failure is recorded and an empty answer returned, so the
        // caller can go on.
        EXPECT_TRUE(backend_->run_until([&] { return !call->answers().empty(); }, 5s)) << command;
        return call->answers().empty() ? zf::headless::PageAnswer{} : call->answers()[0];
    }
    // Runs the loop until the page has heard `count` events; gives them all.
    Events events_once(std::size_t count) {
        // Counts from the last clearing, which only run_flow does. After two checks started from
        // the page the caller therefore waits for two events, not one.
        EXPECT_TRUE(backend_->run_until([&] { return delivered_events().size() >= count; }, 45s));
        return delivered_events();
    }
    const zf::AppHandle& app() const { return *app_; }

    // Empty when the app was built; otherwise why it was not.
    std::string error;

  private:
    Events delivered_events() const {
        Events events;
        for (auto& action : backend_->actions()) {
            // Events reach a page as scripts to evaluate; the backend's other actions are of no
            // interest here.
            if (action.what != "eval") continue;
            auto& script = action.detail;
            // The script calls runCallback with the handler's id and then the delivery as JSON.
            // The cut starts after the first comma behind that name and ends at the script's last
            // ");", so commas and brackets inside the JSON do no harm.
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
    // Optional, because there is no handle until the build has succeeded.
    std::optional<zf::AppHandle> app_;
    std::shared_ptr<Shown> shown_;
};

// A release server offering version `version` of a package of `size` bytes, signed by `key`.
struct Release {
    // Each release makes its own key pair and starts its own server, so tests share neither files
    // nor request counts.
    SigningKey key;
    ReleaseServer server;
    std::string package;

    // The default size is enough for the package to arrive in several chunks, which the progress
    // checks need.
    explicit Release(std::size_t size = 300000) : package(recording_package(size)) {
        server.put("zuno-club.pkg", package);
    }
    // Takes address and signature as they are, for offers that are meant to be wrong.
    void offer(const std::string& version, const std::string& url, const std::string& signature) {
        server.put("latest.json", manifest(version, url, signature));
    }
    void offer(const std::string& version, const std::string& path = "/zuno-club.pkg") {
        // Signs the package as it is now. Whoever changes it has to put it on the server and offer
        // it again.
        offer(version, server.url(path), signature());
    }
    // The comment names 0.4.0 whatever version is offered. Offers of older versions get by with
    // that, because their runs end before any signature counts.
    std::string signature(const std::string& comment = release_comment("0.4.0")) const {
        return base64(key.signature_file(package, comment));
    }
    nlohmann::json settings() const {
        return updater_settings(server.url("/latest.json"), key.public_key(), server.ca_file());
    }
    FlowApp app(const InstalledProgram& program, const std::string& window = "main") {
        return FlowApp(settings(), window, program.image());
    }
};

// The console texts in the order they appear. Tests join them and compare the whole output, so an
// extra or missing line fails.
const std::string kAnnounced = "Update available: 0.4.0\n";
const std::string kDownloaded = "Download complete, preparing to install...\n";
const std::string kInstalled = "Update installed successfully. Restarting...\n";
// The body is Russian for "A new version is available: v0.4.0".
const zf::Notification kNotification{"ZUNO Club", "Доступна новая версия: v0.4.0"};

// The events of a found update: announced, downloading, progress (rising to `final_progress`;
// none without it), then `last`.
void expect_found_update_events(const Events& events, std::optional<int> final_progress,
                                const std::pair<std::string, nlohmann::json>& last) {
    // The shortest run has three events: announced, downloading and the last one. A failure here
    // leaves only this helper, and the test carries on.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(),
              (std::pair<std::string, nlohmann::json>{"update-available", "0.4.0"}));
    EXPECT_EQ(events[1], (std::pair<std::string, nlohmann::json>{"update-downloading", true}));
    EXPECT_EQ(events.back(), last);
    std::vector<int> progress;
    // Walks what lies between the first two events and the last: of six events, those at index 2,
    // 3 and 4.
    for (std::size_t i = 2; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].first, "update-progress");
        progress.push_back(events[i].second.get<int>());
    }
    // Without a final value not a single progress event may have been sent.
    if (!final_progress) {
        EXPECT_TRUE(progress.empty());
        return;
    }
    ASSERT_GE(progress.size(), 2u) << "the package arrives in several chunks";
    // Repeated values are allowed; falling ones are not.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), *final_progress);
}

TEST(UpdateFlow, NothingNewerSendsUpdateNoneOnly) {
    Release release;
    InstalledProgram program;
    auto app = release.app(program);
    // Nothing up to 0.3.1 counts as newer, while the other tests' 0.4.0 does. "0.3.1-rc.1" is a
    // pre-release and ranks below 0.3.1.
    for (auto version : {"0.3.1", "0.3.0", "0.3.1-rc.1", "0.1.9"}) {
        release.offer(version);
        // One app runs all four checks, so this also shows that a run can follow another.
        auto outcome = app.run_flow();
        EXPECT_EQ(outcome.events, (Events{{"update-none", true}})) << version;
        EXPECT_EQ(outcome.out, "No updates available\n");
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.notifications.empty());
    }
}

// The update is in the program's file, and the program runs anew from it with its arguments.
void expect_installed_and_started(const InstalledProgram& program, const Release& release,
                                  FlowApp& app) {
    // Byte for byte, padding included.
    EXPECT_EQ(program.content(), release.package);
    struct stat st {};
    ASSERT_EQ(stat(program.path().c_str(), &st), 0);
    // The mask keeps the set-id and sticky bits too, so the mode must be exactly 0755.
    EXPECT_EQ(st.st_mode & 07777, 0755u);
    EXPECT_TRUE(app.ended()) << "this copy ends once the new one runs";
    // The new copy is a separate process that the backend's loop knows nothing of, so its file is
    // polled for, up to a minute.
    auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!std::filesystem::exists(program.path() + ".started") &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    // The script writes $0 first and then each argument on its own line. If the program did not
    // start, this reads as empty and fails.
    EXPECT_EQ(program.started_with(), program.path() + "\n--from-test\ntwo words\n");
    // A temporary file or a copy of the old program left by the install would show up here.
    EXPECT_EQ(program.files(), (std::vector<std::string>{"zuno-club", "zuno-club.started"}))
        << "nothing else is left in the program's folder";
}

TEST(UpdateFlow, AVerifiedUpdateReplacesTheProgramWhichStartsAnew) {
    Release release;
    InstalledProgram program;
    release.offer("0.4.0");
    auto app = release.app(program);
    auto outcome = app.run_flow();
    expect_found_update_events(outcome.events, 100, {"update-installing", true});
    EXPECT_EQ(outcome.out, kAnnounced + kDownloaded + kInstalled);
    EXPECT_EQ(outcome.err, "");
    // Has to be fatal, since the next lines read the first element.
    ASSERT_EQ(outcome.notifications.size(), 1u);
    EXPECT_EQ(outcome.notifications[0].title, kNotification.title);
    EXPECT_EQ(outcome.notifications[0].body, kNotification.body);
    expect_installed_and_started(program, release, app);
}

TEST(UpdateFlow, WithoutAUsableLengthTheDownloadGoesOnWithoutProgress) {
    struct Case {
        std::string path;
        std::optional<int> progress;
    };
    // Needed only for its package's length. The package is the same for the same size, so the
    // length, 300000, holds for each release made below.
    Release probe;
    auto exact = std::to_string(probe.package.size());
    // 18446744073709551616 is 2 to the power of 64, one more than 64 bits can hold. It and the
    // negative, missing or wordy lengths count as no length, while "+300000" is read as a number
    // and gives progress.
    for (auto& c : std::vector<Case>{
             {"/nolength/zuno-club.pkg", std::nullopt},
             {"/length/abc/zuno-club.pkg", std::nullopt},
             {"/length/-1000/zuno-club.pkg", std::nullopt},
             {"/length/-" + exact + "/zuno-club.pkg", std::nullopt},
             {"/length/18446744073709551616/zuno-club.pkg", std::nullopt},
             {"/length/+" + exact + "/zuno-club.pkg", 100},
         }) {
        SCOPED_TRACE(c.path);
        Release release;
        InstalledProgram program;
        release.offer("0.4.0", c.path);
        auto app = release.app(program);
        auto outcome = app.run_flow();
        // A missing length costs only the progress events; the install goes through all the same.
        expect_found_update_events(outcome.events, c.progress, {"update-installing", true});
        EXPECT_EQ(outcome.out, kAnnounced + kDownloaded + kInstalled);
        EXPECT_EQ(outcome.err, "");
        expect_installed_and_started(program, release, app);
    }
}

TEST(UpdateFlow, ALengthLongerThanTheBodyFailsTheDownload) {
    Release release;
    InstalledProgram program;
    // One byte more than will be sent: 300001 against 300000.
    auto longer = std::to_string(release.package.size() + 1);
    release.offer("0.4.0", "/length/" + longer + "/zuno-club.pkg");
    auto outcome = release.app(program).run_flow();
    auto message = "the reply ended after " + std::to_string(release.package.size()) + " of its " +
                   longer + " bytes";
    // 300000 of 300001 bytes is 99.9997 percent, which is cut to 99. So 100 is not reported for a
    // download that fell short.
    expect_found_update_events(outcome.events, 99, {"update-error", message});
    EXPECT_TRUE(logged(outcome.err, "Failed to install update", message));
    EXPECT_EQ(program.content(), InstalledProgram::kOldContent);
}

// A package may not be larger than the updater takes: one that says so fails at once, and one
// without a length that never ends fails once it has sent that much, however fast it comes.
TEST(UpdateFlow, APackageLargerThanTheLimitFailsTheDownload) {
    // Taken from the updater's own default, so the test follows when the limit changes.
    const std::uint64_t limit = zf::UpdateLimits{}.package_max_size;
    const std::string message =
        "the release server's reply is larger than " + std::to_string(limit) + " bytes";
    // The first reply announces one byte too many, so its header is enough to refuse it. The
    // second announces nothing and is caught by counting what arrives.
    for (auto path : {"/length/" + std::to_string(limit + 1) + "/zuno-club.pkg",
                      std::string("/endless/zuno-club.pkg")}) {
        SCOPED_TRACE(path);
        Release release;
        InstalledProgram program;
        release.offer("0.4.0", path);
        auto outcome = release.app(program).run_flow();
        // No progress in either case: one is refused before its body counts, the other has no
        // length to measure against.
        expect_found_update_events(outcome.events, std::nullopt, {"update-error", message});
        EXPECT_TRUE(logged(outcome.err, "Failed to install update", message));
        EXPECT_EQ(program.files(), std::vector<std::string>{"zuno-club"});
    }
}

TEST(UpdateFlow, WithoutWindowMainNoEventIsSentButTheRunGoesOn) {
    Release release;
    InstalledProgram program;
    release.offer("0.4.0");
    // The listening page belongs to "other", and there is no window "main" to send to.
    auto app = release.app(program, "other");
    auto outcome = app.run_flow();
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_EQ(outcome.out, kAnnounced + kDownloaded + kInstalled);
    EXPECT_EQ(outcome.err, "");
    // The notification does not depend on the window.
    EXPECT_EQ(outcome.notifications.size(), 1u);
    expect_installed_and_started(program, release, app);
}

TEST(UpdateFlow, AnUnverifiedOrUndeliveredPackageInstallsNothing) {
    Release release;
    // A sound key pair that the settings do not name, so its signature is well formed but not
    // trusted.
    SigningKey other_key;
    struct Case {
        const char* what;
        std::string url, signature;
        std::string message;
        // Whether the package arrives in full before the fault is found. A bad signature shows
        // only afterwards, while a failed request ends the run before any progress.
        bool downloaded;
    };
    auto package_url = release.server.url("/zuno-club.pkg");
    // The signature faults differ in what was signed, by which key, or in the trusted comment.
    // That comment must name exactly the program, version and platform offered, even when the
    // content and the key are right.
    for (auto& c : std::vector<Case>{
             {"other content signed", package_url,
              base64(release.key.signature_file(release.package + "x", release_comment("0.4.0"))),
              "the update's signature does not match its content", true},
             {"signed by another key", package_url,
              base64(other_key.signature_file(release.package, release_comment("0.4.0"))),
              "the update was signed with a key other than the trusted one", true},
             {"signed as another version", package_url, release.signature(release_comment("0.3.9")),
              "the update's signature is for \"zuno-club 0.3.9 linux-x86_64\", not for "
              "\"zuno-club 0.4.0 linux-x86_64\"",
              true},
             {"signed for another platform", package_url,
              release.signature("zuno-club 0.4.0 windows-x86_64"),
              "the update's signature is for \"zuno-club 0.4.0 windows-x86_64\", not for "
              "\"zuno-club 0.4.0 linux-x86_64\"",
              true},
             {"signed by minisign's default comment", package_url,
              release.signature("timestamp:1700000000\tfile:zuno-club\thashed"),
              "the update's signature is for \"timestamp:1700000000\tfile:zuno-club\thashed\", "
              "not for \"zuno-club 0.4.0 linux-x86_64\"",
              true},
             {"no such package", release.server.url("/missing.pkg"), release.signature(),
              "Download request failed with status: 404", false},
             {"a failure whose body never ends", release.server.url("/failing-endless/zuno-club.pkg"),
              release.signature(), "Download request failed with status: 500", false},
             {"plain HTTP", "http://localhost:1/zuno-club.pkg", release.signature(),
              "Protocol \"http\" not supported or disabled in libcurl", false},
             {"redirected for ever", release.server.url("/redirect-loop/zuno-club.pkg"),
              release.signature(), "Maximum (5) redirects followed", false},
         }) {
        SCOPED_TRACE(c.what);
        InstalledProgram program;
        auto app = release.app(program);
        // Replaces the manifest of the case before. The app reads it only when the flow runs, so
        // it may already exist.
        release.offer("0.4.0", c.url, c.signature);
        auto outcome = app.run_flow();
        // Downloaded cases reach 100 percent and still end with the error, never with
        // "update-installing".
        expect_found_update_events(outcome.events, c.downloaded ? std::optional(100) : std::nullopt,
                                   {"update-error", c.message});
        EXPECT_EQ(outcome.out, kAnnounced + (c.downloaded ? kDownloaded : ""));
        EXPECT_TRUE(logged(outcome.err, "Failed to install update", c.message));
        EXPECT_EQ(program.content(), InstalledProgram::kOldContent);
        // A rejected package must not remain in the folder under some other name either.
        EXPECT_EQ(program.files(), std::vector<std::string>{"zuno-club"});
        EXPECT_FALSE(app.ended());
    }
    // One first request and the five redirects followed make six. Only one case uses this path, so
    // the server's total is that case's count.
    EXPECT_EQ(release.server.requests_for("/redirect-loop/zuno-club.pkg"), 1 + zf::kMaxRedirects);
}

TEST(UpdateFlow, AnInstallThatCannotWriteTheProgramsFolderChangesNothing) {
    Release release;
    release.offer("0.4.0");
    TempFolder folder;
    // This folder is never made, so writing into it has to fail.
    auto gone = folder.path() + "/gone";
    auto outcome = FlowApp(release.settings(), "main",
                           zf::ProgramImage{gone + "/zuno-club", {gone + "/zuno-club"}})
                       .run_flow();
    auto message = "cannot write the new version into the program's folder " + gone +
                   ": No such file or directory";
    // The download reaches 100 first: the folder matters only once the package is there in full.
    expect_found_update_events(outcome.events, 100, {"update-error", message});
    EXPECT_TRUE(logged(outcome.err, "Failed to install update", message));
}

// A private runtime folder, so that this test's single-instance lock meets no other.
class RuntimeFolder {
  public:
    RuntimeFolder() {
        // The value is copied, since the setenv below may invalidate the pointer.
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
        // The XDG rules want this folder open to its owner alone.
        std::filesystem::permissions(folder_.path(), std::filesystem::perms(0700));
        setenv("XDG_RUNTIME_DIR", folder_.path().c_str(), 1);
    }
    // The variable is put back first; the folder goes afterwards, when the members are destroyed.
    ~RuntimeFolder() {
        if (old_)
            setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }

  private:
    TempFolder folder_;
    // Empty if the variable was not set at all, so that the destructor removes it instead of
    // setting it to "".
    std::optional<std::string> old_;
};

TEST(UpdateFlow, APackageThatCannotRunLeavesThisCopyRunningAndStillTheOnlyOne) {
    // Has to come before the plugin is built, and being declared first it is also undone last,
    // after the app has gone.
    RuntimeFolder runtime;
    Release release;
    // Signed and installed, but no program: the new copy cannot be started.
    release.package = std::string(300000, 'z');
    // The constructor has already published the script. The new content has to replace it on the
    // server before the offer below, which signs that same content, or the signature check would
    // fail first.
    release.server.put("zuno-club.pkg", release.package);
    release.offer("0.4.0");
    InstalledProgram program;
    auto single_instance = zf::single_instance_plugin_new().build_checked();
    ASSERT_TRUE(single_instance.is_ok());
    FlowApp app(release.settings(), "main", program.image(), std::move(single_instance.value()));
    // The app must be built before run_flow, which uses the handle without looking.
    ASSERT_EQ(app.error, "");
    auto outcome = app.run_flow();

    // The system refuses to execute a file that is neither a known binary nor a script with an
    // interpreter line.
    auto message = "cannot start " + program.path() + ": Exec format error";
    ASSERT_FALSE(outcome.events.empty());
    EXPECT_EQ(outcome.events.back(),
              (std::pair<std::string, nlohmann::json>{"update-error", message}));
    // Takes the restart's error off, so that what is left is the usual run ending in
    // "update-installing".
    outcome.events.pop_back();
    expect_found_update_events(outcome.events, 100, {"update-installing", true});
    // The line about restarting is printed before the new copy is tried, so it stands here
    // although the start failed.
    EXPECT_EQ(outcome.out, kAnnounced + kDownloaded + kInstalled);
    EXPECT_TRUE(logged(outcome.err, "Failed to restart", message));
    EXPECT_FALSE(app.ended());
    // A later start still finds this copy in charge and hands its arguments over.
    auto later = zf::single_instance::acquire_or_forward(
        "club.zuno.console", {{"later"}, "/"}, [](zf::single_instance::Message) {}, 10s);
    // Null means that a running copy took the arguments. Had the failed restart given up the lock,
    // this call would have got it.
    EXPECT_EQ(later, nullptr);
}

TEST(UpdateFlow, ProxyVariablesOfTheEnvironmentAreNotUsed) {
    Release release;
    InstalledProgram program;
    // An older version is enough: the check alone shows whether the server was reached directly.
    release.offer("0.3.1");
    for (auto name : {"https_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        setenv(name, "http://127.0.0.1:1", 1);
    // Nothing answers at the proxy address, so a run that used it would end with "update-error".
    // The variables stay set until the run is over.
    auto outcome = release.app(program).run_flow();
    for (auto name : {"https_proxy", "HTTPS_PROXY", "ALL_PROXY"}) unsetenv(name);
    EXPECT_EQ(outcome.events, (Events{{"update-none", true}}));
    EXPECT_EQ(outcome.err, "");
}

TEST(UpdateFlow, AFailedCheckSendsUpdateErrorOnly) {
    Release release;
    struct Case {
        const char* what;
        // Each case brings complete settings, since the fault is sometimes in them and sometimes
        // in the manifest.
        nlohmann::json settings;
        std::string manifest;
    };
    auto key = release.key.public_key();
    auto endpoint = release.server.url("/latest.json");
    auto ca = release.server.ca_file();
    for (auto& c : std::vector<Case>{
             {"server down", updater_settings("https://localhost:1/latest.json", key, ca), ""},
             {"untrusted certificate", updater_settings(endpoint, key),
              manifest("0.4.0", "x", "y")},
             {"no manifest", updater_settings(release.server.url("/none.json"), key, ca), ""},
             {"not JSON", updater_settings(endpoint, key, ca), "<html>"},
             {"no version", updater_settings(endpoint, key, ca), R"({"platforms":{}})"},
             {"nothing for this platform", updater_settings(endpoint, key, ca),
              R"({"version":"0.4.0","platforms":{"windows-x86_64":{"url":"u","signature":"s"}}})"},
             {"redirected for ever",
              updater_settings(release.server.url("/redirect-loop/latest.json"), key, ca), ""},
         }) {
        SCOPED_TRACE(c.what);
        // Written for each case, so no manifest from the case before can be found. Cases that ask
        // elsewhere just leave an empty file unread.
        release.server.put("latest.json", c.manifest);
        auto outcome = FlowApp(c.settings).run_flow();
        // Exactly one event: a check that fails announces nothing and starts no download.
        ASSERT_EQ(outcome.events.size(), 1u);
        EXPECT_EQ(outcome.events[0].first, "update-error");
        // The wording is not fixed here; what matters is that the page and the console are given
        // the same text.
        auto message = outcome.events[0].second.get<std::string>();
        EXPECT_FALSE(message.empty());
        EXPECT_TRUE(logged(outcome.err, "Update check failed", message));
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.notifications.empty());
    }
}

// Settings whose connection limits are a few seconds (30 s and 60 s in the product) and whose
// manifest deadline is `deadline` seconds (120 s in the product).
nlohmann::json short_limits(nlohmann::json settings, int deadline = 120) {
    // Works on a copy, so the caller's settings keep their limits. With the default deadline of
    // 120 seconds the two-second limits are reached long before it.
    settings[zf::kConnectTimeout] = 2;
    settings[zf::kStallTimeout] = 2;
    settings[zf::kManifestDeadline] = deadline;
    return settings;
}

// A port that takes connections and never answers them: no TLS handshake ever completes.
class MuteListener {
  public:
    // Listens without ever accepting. The system completes the TCP connection from the backlog by
    // itself, so a client connects and then waits for bytes that do not come.
    MuteListener() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0, left by the zeroed address, lets the system choose a free one; getsockname then
        // tells which it was.
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(fd_, generic, length) != 0 || listen(fd_, 8) != 0 ||
            getsockname(fd_, generic, &length) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        port_ = ntohs(address.sin_port);
    }
    ~MuteListener() { close(fd_); }
    // A copy would close the same descriptor a second time.
    MuteListener(const MuteListener&) = delete;
    MuteListener& operator=(const MuteListener&) = delete;
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int fd_;
    int port_ = 0;
};

// The flow stands on the requests' time-outs; the run's own end is all that is waited for.
TEST(UpdateFlow, AReleaseServerThatStallsOrNeverAnswersEndsTheRunWithUpdateError) {
    // Large enough that the half which arrives keeps the package above its rate floor for longer
    // than the stall limit takes to notice the silence after it.
    Release release(1 << 21);
    MuteListener mute;
    // The connect limit covers the TLS handshake too, so a server that takes the connection and
    // stays mute also counts as not reached.
    const std::string unreachable = "the release server could not be reached within 2 seconds";
    const std::string stalled = "the release server sent less than a byte a second for 2 seconds";
    release.server.put("latest.json", manifest("0.4.0", release.server.url("/zuno-club.pkg"),
                                               release.signature()));
    struct CheckCase {
        const char* what;
        std::string endpoint, message;
    };
    for (auto& c : std::vector<CheckCase>{
             {"the manifest's server takes the connection and never answers",
              mute.url("/latest.json"), unreachable},
             {"the manifest's headers never come", release.server.url("/silent/latest.json"),
              stalled},
             {"the manifest stops halfway", release.server.url("/stall/latest.json"), stalled},
         }) {
        SCOPED_TRACE(c.what);
        // The deadline keeps its 120 seconds, so only the connect or stall limit can end these
        // checks.
        auto settings = short_limits(
            updater_settings(c.endpoint, release.key.public_key(), release.server.ca_file()));
        FlowApp app(settings);
        ASSERT_EQ(app.error, "");
        auto outcome = app.run_flow();
        EXPECT_EQ(outcome.events, (Events{{"update-error", c.message}}));
        EXPECT_TRUE(logged(outcome.err, "Update check failed", c.message));
    }

    struct DownloadCase {
        const char* what;
        std::string url, message;
        // Empty where not one byte of the package arrives.
        std::optional<int> progress;
    };
    // Half of the 2 MiB package is 1048576 bytes, enough to satisfy 32768 bytes a second for 32
    // seconds. The two-second stall limit therefore strikes first, at 50 percent.
    for (auto& c : std::vector<DownloadCase>{
             {"the package's server takes the connection and never answers",
              mute.url("/zuno-club.pkg"), unreachable, std::nullopt},
             {"the package's headers never come", release.server.url("/silent/zuno-club.pkg"),
              stalled, std::nullopt},
             {"the package stops halfway", release.server.url("/stall/zuno-club.pkg"), stalled, 50},
         }) {
        SCOPED_TRACE(c.what);
        InstalledProgram program;
        release.offer("0.4.0", c.url, release.signature());
        auto outcome =
            FlowApp(short_limits(release.settings()), "main", program.image()).run_flow();
        expect_found_update_events(outcome.events, c.progress, {"update-error", c.message});
        // The line about a complete download must be missing.
        EXPECT_EQ(outcome.out, kAnnounced);
        EXPECT_TRUE(logged(outcome.err, "Failed to install update", c.message));
        EXPECT_EQ(program.files(), std::vector<std::string>{"zuno-club"});
    }
}

// A server that keeps sending, if only 2 bytes a second, is never silent for the stall limit:
// the manifest's deadline and the package's floor on its average rate (the product's own,
// 32 KiB/s, counted once connect + stall have passed) end the run, long before the drip would.
TEST(UpdateFlow, AServerThatDripsEndsTheRunWithinItsBound) {
    Release release;
    release.server.put("latest.json", manifest("0.4.0", release.server.url("/zuno-club.pkg"),
                                               release.signature()));
    // Two bytes a second stay above the stall limit of one, so only the six-second deadline can
    // end this check.
    auto dripping_manifest =
        short_limits(updater_settings(release.server.url("/drip/latest.json"),
                                      release.key.public_key(), release.server.ca_file()),
                     6);
    auto outcome = FlowApp(dripping_manifest).run_flow();
    const std::string late = "the release server did not answer in full within 6 seconds";
    EXPECT_EQ(outcome.events, (Events{{"update-error", late}}));
    EXPECT_TRUE(logged(outcome.err, "Update check failed", late));

    InstalledProgram program;
    // The manifest itself now comes at full speed; only the package drips.
    release.offer("0.4.0", "/drip/zuno-club.pkg");
    outcome = FlowApp(short_limits(release.settings()), "main", program.image()).run_flow();
    // Keeps the pop_back below within the list and makes sure that the download had begun.
    ASSERT_GE(outcome.events.size(), 3u);
    // Copies, not references, so both stay valid after pop_back.
    auto [last, message] = outcome.events.back();
    EXPECT_EQ(last, "update-error");
    // How many bytes and seconds it takes varies from run to run, so only the rate is fixed.
    EXPECT_TRUE(std::regex_match(message.get<std::string>(),
                                 std::regex("the release server sent [0-9]+ bytes in [0-9]+ "
                                            "seconds, less than 32768 bytes a second on average")))
        << message;
    outcome.events.pop_back();
    for (auto& [event, payload] : outcome.events) {
        if (event == "update-progress") {
            // One percent of the package is 3000 bytes, which at 2 a second takes 25 minutes.
            // Progress is thus still 0 when the run ends.
            EXPECT_EQ(payload, 0);
        }
    }
    EXPECT_TRUE(logged(outcome.err, "Failed to install update", message.get<std::string>()));
    EXPECT_EQ(program.files(), std::vector<std::string>{"zuno-club"});
}

// The page's command starts the tray's check; while one runs, neither the page nor the tray
// starts another, and their starters hear its one outcome.
TEST(UpdateFlow, ThePagesCheckCommandStartsOneCheckAtATime) {
    Release release;
    release.offer("0.3.1");
    auto& server = release.server;
    // Each check is held for its deadline by a dripping endpoint.
    FlowApp app(short_limits(updater_settings(server.url("/drip/latest.json"),
                                              release.key.public_key(), server.ca_file()),
                             4));
    ASSERT_EQ(app.error, "");
    // The time limit told to the page is the manifest deadline from the settings.
    const zf::headless::PageAnswer started{true, R"({"timeLimitSeconds":4})"};
    EXPECT_EQ(app.call("check_update"), started);
    // A page that asks during a check gets the same answer as the one that started it.
    EXPECT_EQ(app.call("check_update"), started);
    // The tray's way in, while the page's check is still held up.
    zf::spawn_task(menu_update_task(app.app()));
    const std::string late = "the release server did not answer in full within 4 seconds";
    EXPECT_EQ(app.events_once(1), (Events{{"update-error", late}}));
    // Three starts but a single request, so the later two joined the first check.
    EXPECT_EQ(server.requests_for("/drip/latest.json"), 1);

    // Once it has ended, the next one is a check of its own.
    EXPECT_EQ(app.call("check_update"), started);
    // Two in all, as the first check's event is still in the record.
    EXPECT_EQ(app.events_once(2), (Events{{"update-error", late}, {"update-error", late}}));
    EXPECT_EQ(server.requests_for("/drip/latest.json"), 2);

    // No window has this label.
    EXPECT_FALSE(app.call("check_update", "no window").ok) << "only a window's page may ask";
}

TEST(UpdateFlow, AnUnusableKeyLeavesOnlyTheConsoleLine) {
    Release release;
    release.offer("0.4.0");
    auto settings = release.settings();
    // Valid Base64 whose content is not a key, so decoding works and reading the key fails.
    settings["pubkey"] = base64("no key");
    auto outcome = FlowApp(settings).run_flow();
    // The updater could not even be made, so there is no check whose failure the page could be
    // told of.
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(logged(outcome.err, "Failed to get updater",
                       "the update public key is not a minisign public key"));
}

TEST(UpdateFlow, TheUpdaterTakesOnlyHttpsEndpoints) {
    // A proper key, so that the endpoint is the only thing wrong with the settings.
    SigningKey key;
    FlowApp app(updater_settings("http://localhost/club/latest.json", key.public_key()));
    // The build itself must fail; no flow runs and nothing is requested.
    EXPECT_NE(app.error.find("HTTPS"), std::string::npos) << app.error;
}

TEST(UpdateFlow, TheUpdaterTakesOnlyWholeSecondsAboveZeroAsTimeOuts) {
    SigningKey key;
    // Three settings with four bad values each: zero, negative, a fraction, and a number given as
    // text.
    for (auto* name : {zf::kConnectTimeout, zf::kStallTimeout, zf::kManifestDeadline}) {
        for (auto value :
             {nlohmann::json(0), nlohmann::json(-5), nlohmann::json(1.5), nlohmann::json("10")}) {
            // Fresh for each value, so that one bad setting at a time is tried.
            auto settings =
                updater_settings("https://localhost/club/latest.json", key.public_key());
            settings[name] = value;
            FlowApp app(settings);
            // The error has to name the setting, so the reader can tell which of the three is
            // wrong.
            EXPECT_NE(app.error.find(name), std::string::npos) << name << " " << value;
        }
    }
}

}  // namespace
}  // namespace zuno::testing
