#pragma once
// One running copy per user: a lock decides which start is the primary, and a connection to it
// carries a later start's arguments and working folder (the platform's endpoint; on Linux a lock
// file and a Unix-domain socket next to it). Needs no session bus, so it also works where the
// desktop's own uniqueness service is missing.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zf::single_instance {

struct Message {
    std::vector<std::string> args;
    std::string cwd;
};

using MessageHandler = std::function<void(Message)>;

// Held by the primary. Owns the lock and the listener thread; destroying it stops the thread
// (waiting for a running handler to return), removes the endpoint's address and frees the lock.
// The lock file and the folder stay: removing a lock file another start may already have opened
// would let two starts lock two different files.
class Primary {
  public:
    ~Primary();
    Primary(const Primary&) = delete;
    Primary& operator=(const Primary&) = delete;

    struct Listener;

  private:
    explicit Primary(std::unique_ptr<Listener> listener);
    std::unique_ptr<Listener> listener_;

    friend std::unique_ptr<Primary> acquire_or_forward_in(const std::filesystem::path&,
                                                          const std::string&, const Message&,
                                                          MessageHandler,
                                                          std::chrono::milliseconds);
};

// Becomes the primary for `app_id` and returns it; from then on `on_message` runs on the
// listener thread for every valid message of a later start, after that start has been answered
// (so a handler that waits for the main loop never holds a later start up).
//
// When another start holds the lock, sends `msg` to it, waits at most `timeout` for the answer
// and returns nullptr: the caller then exits 0. It also returns nullptr when the answer does not
// come in time: the lock is only held by a live process, so starting a second primary would
// break the one-copy rule, and the message may still be handled late. If the holder goes away
// while we wait, this start takes the lock and becomes the primary instead.
//
// Throws std::runtime_error when the runtime folder is unsafe or the endpoint cannot be set up.
std::unique_ptr<Primary> acquire_or_forward(const std::string& app_id, const Message& msg,
                                            MessageHandler on_message,
                                            std::chrono::milliseconds timeout);

// The same in a given folder, which the caller has made private (see ensure_private_folder).
std::unique_ptr<Primary> acquire_or_forward_in(const std::filesystem::path& folder,
                                               const std::string& app_id, const Message& msg,
                                               MessageHandler on_message,
                                               std::chrono::milliseconds timeout);

// The user's runtime folder, as the platform has it. On Linux: $XDG_RUNTIME_DIR when it is a
// private folder of this user, else /tmp/<app_id>-<uid>, made private by ensure_private_folder.
std::filesystem::path runtime_folder(const std::string& app_id);

// Creates `folder` with mode 0700 if it is missing, then throws std::runtime_error unless it is
// a real folder (not a symbolic link) owned by this user with mode 0700.
void ensure_private_folder(const std::filesystem::path& folder);

// Largest message body accepted; a longer announced length drops the connection unread.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} * 1024;
// How long one connection may take to deliver its whole message.
inline constexpr std::chrono::milliseconds kConnectionDeadline{2000};

}  // namespace zf::single_instance
