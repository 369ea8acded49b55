/*
 * Exercises a channel in which the first process to start becomes the primary and later starts
 * hand it their message over a Unix socket. In the fixture tests start() returns either a primary,
 * whose handler fills an Inbox, or null; forward() expects the null. The raw helpers bypass that
 * path: they build length-prefixed JSON frames by hand and write them straight to the socket, so
 * malformed input can reach a live primary. Some tests fork, so that separate processes compete
 * for or abandon the lock and socket. The last two tests check which folders are accepted as
 * private.
 */
#include "plugins/single_instance_channel.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace si = zf::single_instance;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kForwardTimeout = 5s;
const std::string kAppId = "club.zuno.test";

// Collects what a primary receives, under a mutex because the handler may run on another thread
// than the test. The handler captures `this`, so the inbox has to outlive the primary: tests
// declare it first, which makes it the last of the two to be destroyed.
class Inbox {
  public:
    si::MessageHandler handler() {
        return [this](si::Message msg) {
            std::lock_guard lock(mutex_);
            messages_.push_back(std::move(msg));
            changed_.notify_all();
        };
    }
    // Returns a copy once `count` messages are in, counting those that came before the call. After
    // 10 s it returns whatever has arrived, possibly fewer, so callers check the size before
    // indexing.
    std::vector<si::Message> wait_for(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, 10s, [&] { return messages_.size() >= count; });
        return messages_;
    }
    std::size_t size() {
        std::lock_guard lock(mutex_);
        return messages_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<si::Message> messages_;
};

class SingleInstanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, which needs a writable array rather than a
        // string literal. The folder it makes has mode 0700.
        char name[] = "/tmp/single-instance-test-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<si::Primary> start(const si::Message& msg, si::MessageHandler handler) {
        return si::acquire_or_forward_in(folder_, kAppId, msg, std::move(handler), kForwardTimeout);
    }
    // A later start: forwards `msg` and must not become a primary.
    void forward(const si::Message& msg) {
        // Null also comes back when a start times out, so it does not prove delivery; tests that
        // care look in the primary's inbox as well. The handler fails the test if this start ever
        // receives a message itself.
        EXPECT_EQ(start(msg, [](si::Message) { ADD_FAILURE() << "second primary"; }), nullptr);
    }
    // These two names have to match what the channel derives from the folder and app id, since
    // tests lock, bind and inspect the files directly.
    fs::path socket_path() const { return folder_ / (kAppId + ".sock"); }
    fs::path lock_path() const { return folder_ / (kAppId + ".lock"); }

    fs::path folder_;
};

// Puts the length in front as four bytes, highest first: 258 becomes 00 00 01 02. `announced` is
// separate from the body so that a test can announce a length that differs from what it sends.
std::string frame(const std::string& body, std::uint32_t announced) {
    std::string out{static_cast<char>(announced >> 24), static_cast<char>(announced >> 16),
                    static_cast<char>(announced >> 8), static_cast<char>(announced)};
    return out + body;
}
std::string frame(const std::string& body) {
    return frame(body, static_cast<std::uint32_t>(body.size()));
}

int connect_raw(const fs::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Copying at most size - 1 bytes into a zeroed struct leaves the path NUL-terminated.
    std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the primary sends back until it closes the connection.
std::string read_until_closed(int fd) {
    std::string got;
    char buf[256];
    pollfd p{fd, POLLIN, 0};
    // A close by the peer also wakes poll, and the read then returns 0 and ends the loop. If
    // nothing happens for 10 s, poll returns 0 and the function gives back what it has instead of
    // hanging the test.
    while (::poll(&p, 1, 10000) == 1) {
        ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n <= 0) break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// Sends raw bytes as a client would, optionally holding the connection open without closing
// its sending side; returns what came back.
std::string exchange_raw(const fs::path& path, const std::string& bytes, bool hold_open = false) {
    int fd = connect_raw(path);
    EXPECT_GE(fd, 0);
    // The primary may close before taking everything: a short send is fine then.
    for (std::size_t sent = 0; sent < bytes.size();) {
        // Without MSG_NOSIGNAL, writing to a connection the primary has already closed would raise
        // SIGPIPE and kill the whole test process; with it, send just returns an error.
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    // Closing only the sending side tells the primary that no more bytes will come, while the
    // answer can still be read. With `hold_open` the primary gets no such end of input.
    if (!hold_open) ::shutdown(fd, SHUT_WR);
    std::string answer = read_until_closed(fd);
    ::close(fd);
    return answer;
}

// A message body of exactly `size` bytes.
std::string valid_body_of_size(std::size_t size) {
    // The head takes 10 bytes and the tail 13, so a size of 30 gets 7 letters of padding. `size`
    // must be at least 23, or the unsigned subtraction wraps around.
    const std::string head = R"({"args":[")", tail = R"("],"cwd":"/"})";
    return head + std::string(size - head.size() - tail.size(), 'a') + tail;
}

TEST_F(SingleInstanceTest, RoundTripKeepsArgumentsAndFolderAndAnswersTheSecondStart) {
    Inbox inbox;
    auto primary = start({{"first"}, "/"}, inbox.handler());
    ASSERT_NE(primary, nullptr);

    // Covers several scripts, a character beyond 16 bits, characters that JSON has to escape, and
    // an empty argument, which must not be dropped.
    si::Message sent{{"--flag", "привет мир", "日本語", "🎮", "quote \" back\\slash\nnewline", ""},
                     "/tmp/папка с пробелом"};
    // The byte 0xFF never occurs in UTF-8. A regular start still gets through, with the byte
    // turned into U+FFFD (EF BF BD), whereas the next test shows that a raw frame holding invalid
    // UTF-8 is dropped.
    si::Message not_utf8{{"bad \xff byte"}, "/"};
    forward(sent);
    forward(not_utf8);

    auto got = inbox.wait_for(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].args, sent.args);
    EXPECT_EQ(got[0].cwd, sent.cwd);
    EXPECT_EQ(got[1].args, std::vector<std::string>{"bad \xEF\xBF\xBD byte"});
}

TEST_F(SingleInstanceTest, BadMessagesAreDroppedUnansweredAndThePrimaryKeepsServing) {
    Inbox inbox;
    auto primary = start({}, inbox.handler());
    ASSERT_NE(primary, nullptr);
    const auto over_cap = static_cast<std::uint32_t>(si::kMaxMessageBytes + 1);
    struct Case {
        const char* name;
        std::string bytes;
        bool hold_open;
    };
    // An empty answer is the sign of rejection. Two cases go over the cap: one merely announces it
    // with a 2-byte body, the other really carries the bytes. The last two both announce 100 bytes
    // and send 9; one then ends its sending side, the other stays connected and silent.
    const Case cases[] = {
        {"garbage", "\xff\xfe\x01 this is not a frame at all", false},
        {"announced length over the cap", frame("{}", over_cap), false},
        {"valid body one byte over the cap", frame(valid_body_of_size(over_cap)), false},
        {"not JSON", frame("{\"args\": [\"unterminated"), false},
        {"JSON but not an object", frame(R"(["a","b"])"), false},
        {"arguments not texts", frame(R"({"args":[1,2],"cwd":"/"})"), false},
        {"folder missing", frame(R"({"args":[]})"), false},
        {"invalid UTF-8", frame("{\"args\":[\"\xc3\x28\"],\"cwd\":\"/\"}"), false},
        {"body shorter than announced", frame(R"({"args":[)", 100), false},
        {"sender stalls mid-frame", frame(R"({"args":[)", 100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exchange_raw(socket_path(), c.bytes, c.hold_open), "");
    }
    EXPECT_EQ(inbox.size(), 0u);

    // A body of exactly the cap is still accepted, which pins the limit from the other side. It
    // becomes message 0, so the forwarded "after" is expected at index 1.
    EXPECT_NE(exchange_raw(socket_path(), frame(valid_body_of_size(si::kMaxMessageBytes))), "");
    forward({{"after"}, "/"});
    auto got = inbox.wait_for(2);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].args, std::vector<std::string>{"after"});
}

TEST_F(SingleInstanceTest, ThreeSimultaneousProcessesGiveExactlyOnePrimary) {
    // Who wins the race depends on scheduling, so it is run several times, each round in an
    // emptied folder with no lock or socket left from the previous one.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < 3; ++i) {
            pid_t pid = ::fork();
            if (pid == 0) {
                ::close(gate[1]);
                // The read ends only when every copy of the write end is closed, which is why the
                // child has just closed its own. The parent's close after the loop then releases
                // all three children at once.
                char c;
                (void)!::read(gate[0], &c, 1);  // returns at EOF, when all are forked
                Inbox inbox;
                // The child leaves through _exit, so it never returns into the test framework and
                // never runs TearDown, which would delete the folder its siblings are still using.
                auto primary = start({{"start " + std::to_string(i)}, "/"}, inbox.handler());
                // Exit codes: 0 forwarded, 100 + messages received as the primary.
                ::_exit(primary ? 100 + static_cast<int>(inbox.wait_for(2).size()) : 0);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        std::vector<int> codes;
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        // Any of the three may win, so the codes are sorted before comparing. The winner waits for
        // the two other messages and exits with 100 + 2; a child that did not exit normally counts
        // as -1.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<int>{0, 0, 102}));
    }
}

TEST_F(SingleInstanceTest, SocketOfAKilledPrimaryIsTakenOver) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    if (child == 0) {
        auto primary = start({}, [](si::Message) {});
        (void)!::write(ready[1], primary ? "p" : "s", 1);
        ::pause();
        ::_exit(0);
    }
    char role = 0;
    // Blocks until the child has reported its role, so the kill cannot come before the child has
    // become the primary.
    ASSERT_EQ(::read(ready[0], &role, 1), 1);
    ASSERT_EQ(role, 'p');
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL leaves the child no chance to clean up, so its socket file remains. This confirms
    // that the next start really meets a stale socket.
    ASSERT_TRUE(fs::is_socket(socket_path()));

    Inbox inbox;
    auto primary = start({}, inbox.handler());
    ASSERT_NE(primary, nullptr);
    forward({{"to the new primary"}, "/"});
    EXPECT_EQ(inbox.wait_for(1).size(), 1u);
}

TEST_F(SingleInstanceTest, EndedPrimaryRemovesItsSocketAndFreesTheLock) {
    // Destroying the primary is what ends it. The lock file itself stays on disk; only the hold on
    // it is given up, as the new primary below shows.
    start({}, [](si::Message) {}).reset();
    EXPECT_FALSE(fs::exists(socket_path()));
    EXPECT_TRUE(fs::exists(lock_path()));
    EXPECT_NE(start({}, [](si::Message) {}), nullptr);
}

TEST_F(SingleInstanceTest, SecondStartGivesUpAfterTheTimeoutWhenTheHolderNeverAnswers) {
    struct Case {
        const char* name;
        bool listening;  // a socket that accepts connections but is never read
    };
    for (Case c : {Case{"lock held, no socket", false}, Case{"lock held, silent socket", true}}) {
        SCOPED_TRACE(c.name);
        // The test process plays the holder itself. That works because flock belongs to the open
        // file, so a separate open of the same path is refused even within one process.
        int lock = ::open(lock_path().c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (c.listening) {
            sockaddr_un addr{};
            addr.sun_family = AF_UNIX;
            std::strncpy(addr.sun_path, socket_path().c_str(), sizeof(addr.sun_path) - 1);
            ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
            // The kernel completes connections into the backlog without any accept, so a client
            // connects and sends but never gets an answer.
            ASSERT_EQ(::listen(sock, 4), 0);
        }
        auto begin = std::chrono::steady_clock::now();
        auto result = si::acquire_or_forward_in(
            folder_, kAppId, {}, [](si::Message) {}, 300ms);
        EXPECT_EQ(result, nullptr);
        // Checks that the full timeout is used up, so a start does not give up at the first failed
        // attempt.
        EXPECT_GE(std::chrono::steady_clock::now() - begin, 300ms);
        ::close(sock);
        ::close(lock);
        // Bind fails on an existing path, so the socket file must not survive its case; where none
        // was made, remove simply returns false.
        fs::remove(socket_path());
    }
}

TEST_F(SingleInstanceTest, MessageFromAnotherUserIsDropped) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // Opening up the folder here and the socket below lets the other user connect, so file
    // permissions alone do not keep the message out and the primary has to turn it away.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_exec);
    Inbox inbox;
    auto primary = start({}, inbox.handler());
    ASSERT_NE(primary, nullptr);
    fs::permissions(socket_path(), fs::perms::all);

    pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. Exit code 2 separates a failed switch from an answered message, which gives 1.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        std::string answer = exchange_raw(socket_path(), frame(R"({"args":["x"],"cwd":"/"})"));
        ::_exit(answer.empty() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    forward({{"same user"}, "/"});
    auto got = inbox.wait_for(1);
    // Had the other user's message been accepted, it would have arrived first and taken index 0.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].args, std::vector<std::string>{"same user"});
}

TEST(SingleInstanceFolder, OnlyAPrivateRealFolderOfThisUserIsAccepted) {
    char name[] = "/tmp/single-instance-folder-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const fs::path base = name;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        bool accepted;
    };
    const Case cases[] = {
        {"missing: created", [](const fs::path&) {}, true},
        {"existing 0700", [](const fs::path& p) { ::mkdir(p.c_str(), 0700); }, true},
        {"existing 0755",
         [](const fs::path& p) {
             ::mkdir(p.c_str(), 0700);
             ::chmod(p.c_str(), 0755);
         },
         false},
        {"symbolic link to a private folder",
         [&](const fs::path& p) {
             ::mkdir((base / "target").c_str(), 0700);
             // The target is private and would pass by itself, so the refusal comes from the link.
             fs::create_directory_symlink(base / "target", p);
         },
         false},
        {"a plain file", [](const fs::path& p) { ::close(::creat(p.c_str(), 0700)); }, false},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own path, base/0, base/1 and so on, so nothing an earlier case made
        // can affect it.
        fs::path folder = base / std::to_string(i++);
        c.prepare(folder);
        if (c.accepted) {
            EXPECT_NO_THROW(si::ensure_private_folder(folder));
            EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
        } else {
            EXPECT_THROW(si::ensure_private_folder(folder), std::runtime_error);
        }
    }
    // Only root can give a folder away. Its mode is 0700, so ownership is the one thing wrong with
    // it.
    if (::geteuid() == 0) {
        fs::path foreign = base / "foreign";
        ::mkdir(foreign.c_str(), 0700);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_THROW(si::ensure_private_folder(foreign), std::runtime_error);
    }
    fs::remove_all(base);
}

TEST(SingleInstanceFolder, RuntimeFolderFallsBackWhenXdgRuntimeDirIsNotPrivate) {
    char name[] = "/tmp/single-instance-xdg-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const std::string app_id = "club.zuno.fallback-test";
    // For user id 1000 this is /tmp/club.zuno.fallback-test-1000.
    const fs::path fallback = "/tmp/" + app_id + "-" + std::to_string(::geteuid());
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied because later setenv calls may invalidate the pointer from getenv;
    // afterwards `saved` only tells whether the variable was set.
    std::string saved_value = saved ? saved : "";

    ::setenv("XDG_RUNTIME_DIR", name, 1);
    EXPECT_EQ(si::runtime_folder(app_id), fs::path(name));
    ::chmod(name, 0755);
    EXPECT_EQ(si::runtime_folder(app_id), fallback);
    EXPECT_EQ(fs::status(fallback).permissions(), fs::perms::owner_all);
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(si::runtime_folder(app_id), fallback);
    // The id becomes part of a path, so one that would climb out of the parent folder is rejected
    // with an exception.
    EXPECT_THROW(si::runtime_folder("../escape"), std::invalid_argument);

    if (saved) ::setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
    fs::remove_all(name);
    fs::remove_all(fallback);
}

}  // namespace
