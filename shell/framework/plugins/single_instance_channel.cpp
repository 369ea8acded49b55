#include "single_instance_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

#include "core/unique_fd.h"

namespace zf::single_instance {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr std::size_t kLengthBytes = 4;
constexpr auto kConnectRetry = std::chrono::milliseconds(10);
constexpr const char* kAnswer = R"({"accepted":true})";

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("single instance: " + what + ": " + std::strerror(errno));
}

void check_app_id(const std::string& app_id) {
    // The id names files, so it must be one plain path component.
    bool plain = !app_id.empty() && app_id.front() != '.';
    for (char c : app_id) {
        plain = plain &&
                (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
    }
    if (!plain) throw std::invalid_argument("single instance: unusable app id: " + app_id);
}

bool is_private_folder(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
}

sockaddr_un socket_address(const std::filesystem::path& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.size() >= sizeof(addr.sun_path)) {
        throw std::runtime_error("single instance: socket path too long: " + text);
    }
    std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
    return addr;
}

// Waits until `fd` is ready for `events`; false on the deadline, on an error, or once `stop_fd`
// (if any) becomes readable.
bool wait_for(int fd, short events, Clock::time_point deadline, int stop_fd) {
    while (true) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        // Waits longer than a minute are split so that the count fits poll's int.
        auto slice = std::min<std::chrono::milliseconds::rep>(left.count(), 60'000);
        pollfd fds[2] = {{fd, events, 0}, {stop_fd, POLLIN, 0}};
        int n = ::poll(fds, stop_fd >= 0 ? 2 : 1, static_cast<int>(slice));
        if (n == 0 || (n < 0 && errno == EINTR)) continue;
        if (n < 0 || (stop_fd >= 0 && fds[1].revents != 0)) return false;
        return (fds[0].revents & events) != 0;
    }
}

bool read_exact(int fd, char* out, std::size_t size, Clock::time_point deadline, int stop_fd) {
    while (size > 0) {
        if (!wait_for(fd, POLLIN, deadline, stop_fd)) return false;
        ssize_t n = ::recv(fd, out, size, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        out += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool write_all(int fd, const std::string& data, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < data.size()) {
        if (!wait_for(fd, POLLOUT, deadline, -1)) return false;
        ssize_t n = ::send(fd, data.data() + done, data.size() - done, MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A frame is the body's length as 4 bytes, most significant first, then the body.
bool write_frame(int fd, const std::string& body, Clock::time_point deadline) {
    auto size = static_cast<std::uint32_t>(body.size());
    std::string frame{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                      static_cast<char>(size >> 8), static_cast<char>(size)};
    return write_all(fd, frame + body, deadline);
}

std::optional<std::string> read_frame(int fd, Clock::time_point deadline, int stop_fd) {
    unsigned char prefix[kLengthBytes];
    if (!read_exact(fd, reinterpret_cast<char*>(prefix), kLengthBytes, deadline, stop_fd)) {
        return std::nullopt;
    }
    std::size_t size = (std::size_t{prefix[0]} << 24) | (std::size_t{prefix[1]} << 16) |
                       (std::size_t{prefix[2]} << 8) | std::size_t{prefix[3]};
    if (size > kMaxMessageBytes) return std::nullopt;
    std::string body(size, '\0');
    if (!read_exact(fd, body.data(), size, deadline, stop_fd)) return std::nullopt;
    return body;
}

std::string encode(const Message& msg) {
    // Arguments need not be UTF-8; replacing bad bytes keeps the message sendable.
    return json{{"args", msg.args}, {"cwd", msg.cwd}}.dump(-1, ' ', false,
                                                           json::error_handler_t::replace);
}

std::optional<Message> decode(const std::string& body) {
    json doc = json::parse(body, nullptr, false);
    if (!doc.is_object()) return std::nullopt;  // also the parse failure (discarded)
    auto args = doc.find("args");
    auto cwd = doc.find("cwd");
    if (args == doc.end() || !args->is_array() || cwd == doc.end() || !cwd->is_string()) {
        return std::nullopt;
    }
    Message msg{{}, cwd->get<std::string>()};
    for (const json& arg : *args) {
        if (!arg.is_string()) return std::nullopt;
        msg.args.push_back(arg.get<std::string>());
    }
    return msg;
}

bool peer_is_same_user(int fd) {
    ucred cred{};
    socklen_t len = sizeof(cred);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && cred.uid == ::geteuid();
}

std::optional<Message> receive(int conn, int stop_fd) {
    if (!peer_is_same_user(conn)) return std::nullopt;
    auto deadline = Clock::now() + kConnectionDeadline;
    auto body = read_frame(conn, deadline, stop_fd);
    if (!body) return std::nullopt;
    auto msg = decode(*body);
    if (msg && !write_frame(conn, kAnswer, deadline)) return std::nullopt;
    return msg;
}

// Sends `msg` over a connected socket and waits for the primary's answer.
void forward(int conn, const Message& msg, Clock::time_point deadline) {
    if (write_frame(conn, encode(msg), deadline)) read_frame(conn, deadline, -1);
}

UniqueFd connect_to(const sockaddr_un& addr) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) fail("socket");
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) != 0) {
        return UniqueFd();
    }
    return fd;
}

}  // namespace

struct Primary::Listener {
    UniqueFd lock;
    UniqueFd socket;
    UniqueFd stop = UniqueFd(::eventfd(0, EFD_CLOEXEC));
    std::filesystem::path socket_path;
    MessageHandler on_message;
    std::thread thread;

    void run() {
        while (wait_for(socket.get(), POLLIN, Clock::time_point::max(), stop.get())) {
            UniqueFd conn(::accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!conn) {
                // Out of descriptors or similar: the socket stays readable, so pause rather
                // than spin until the condition passes.
                if (errno != EINTR && errno != ECONNABORTED)
                    wait_for(stop.get(), POLLIN, Clock::now() + std::chrono::milliseconds(100), -1);
                continue;
            }
            auto msg = receive(conn.get(), stop.get());
            conn = UniqueFd();
            if (msg) on_message(std::move(*msg));
        }
    }
};

Primary::Primary(std::unique_ptr<Listener> listener) : listener_(std::move(listener)) {
    listener_->thread = std::thread([l = listener_.get()] { l->run(); });
}

Primary::~Primary() {
    std::uint64_t one = 1;
    if (::write(listener_->stop.get(), &one, sizeof(one)) != sizeof(one)) std::abort();
    listener_->thread.join();
    // Still holding the lock, so the socket is ours to remove.
    ::unlink(listener_->socket_path.c_str());
}

std::unique_ptr<Primary> acquire_or_forward_in(const std::filesystem::path& folder,
                                               const std::string& app_id, const Message& msg,
                                               MessageHandler on_message,
                                               std::chrono::milliseconds timeout) {
    check_app_id(app_id);
    auto deadline = Clock::now() + timeout;
    auto lock_path = folder / (app_id + ".lock");
    auto listener = std::make_unique<Primary::Listener>();
    listener->socket_path = folder / (app_id + ".sock");
    const sockaddr_un addr = socket_address(listener->socket_path);
    listener->lock =
        UniqueFd(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!listener->lock) fail("open " + lock_path.native());
    if (!listener->stop) fail("eventfd");

    // Until the holder's socket accepts, it may still be starting or just gone: keep trying
    // both the lock and the socket.
    while (::flock(listener->lock.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) fail("flock " + lock_path.native());
        if (UniqueFd conn = connect_to(addr)) {
            forward(conn.get(), msg, deadline);
            return nullptr;
        }
        if (Clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(kConnectRetry);
    }

    // The lock is ours, so a socket left there belongs to a primary that died.
    if (::unlink(addr.sun_path) != 0 && errno != ENOENT) fail("unlink stale socket");
    listener->socket = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener->socket) fail("socket");
    if (::bind(listener->socket.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) !=
            0 ||
        ::listen(listener->socket.get(), SOMAXCONN) != 0) {
        fail("listen on " + listener->socket_path.native());
    }
    listener->on_message = std::move(on_message);
    return std::unique_ptr<Primary>(new Primary(std::move(listener)));
}

void ensure_private_folder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) fail("mkdir " + folder.native());
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) fail("lstat " + folder.native());
    if (!is_private_folder(st)) {
        throw std::runtime_error("single instance: " + folder.native() +
                                 " is not a folder of this user with mode 0700");
    }
}

std::filesystem::path runtime_folder(const std::string& app_id) {
    check_app_id(app_id);
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (xdg != nullptr && xdg[0] == '/' && ::lstat(xdg, &st) == 0 && is_private_folder(st)) {
        return xdg;
    }
    std::filesystem::path folder =
        "/tmp/" + app_id + "-" + std::to_string(static_cast<unsigned long>(::geteuid()));
    ensure_private_folder(folder);
    return folder;
}

std::unique_ptr<Primary> acquire_or_forward(const std::string& app_id, const Message& msg,
                                            MessageHandler on_message,
                                            std::chrono::milliseconds timeout) {
    return acquire_or_forward_in(runtime_folder(app_id), app_id, msg, std::move(on_message),
                                 timeout);
}

}  // namespace zf::single_instance
