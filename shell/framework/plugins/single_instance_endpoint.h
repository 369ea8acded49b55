#pragma once
// Where the starts of one program meet: a lock that makes one of them the primary, and an
// address on which the primary hears from later starts. The single-instance channel runs its
// protocol over it. The operations are the platform's: one implementation file per platform
// (single_instance_endpoint_linux.cpp). Internal to the channel.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zf::single_instance {

using Clock = std::chrono::steady_clock;

// One connection between a later start and the primary.
class Connection {
  public:
    virtual ~Connection() = default;
    // False on the deadline, on an error, at the peer's end, or once the primary's endpoint
    // was stopped.
    virtual bool read_exact(char* out, std::size_t size, Clock::time_point deadline) = 0;
    // False on the deadline or on an error.
    virtual bool write_all(std::string_view data, Clock::time_point deadline) = 0;
    // Whether the other end runs as this process's user.
    virtual bool peer_is_same_user() const = 0;
};

// Destroying a listening endpoint removes its address first, then frees the lock.
class Endpoint {
  public:
    virtual ~Endpoint() = default;
    // True once this start holds the lock; false while another start holds it.
    virtual bool try_lock() = 0;
    // A later start: a connection to the primary, or nullptr while none listens.
    virtual std::unique_ptr<Connection> connect() = 0;
    // The primary, holding the lock: listens on the address, in place of anything a primary that
    // died left there.
    virtual void listen() = 0;
    // The primary: waits for the next later start's connection; nullptr once stopped.
    virtual std::unique_ptr<Connection> accept() = 0;
    // From any thread: ends accept() and the reads on accepted connections, now and later.
    virtual void stop() = 0;
};

// The endpoint of `app_id` in `folder`, with the lock opened but not taken. The failures of this
// and of the endpoint's operations throw std::runtime_error.
std::unique_ptr<Endpoint> open_endpoint(const std::filesystem::path& folder,
                                        const std::string& app_id);

// The id names the endpoint's files, so it must be one plain path component; throws
// std::invalid_argument otherwise.
void check_app_id(const std::string& app_id);

}  // namespace zf::single_instance
