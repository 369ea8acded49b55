// The lock is a file locked with flock, the address a Unix-domain socket next to it, both in the
// user's runtime folder; a stop is an eventfd that every wait also watches.

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "core/unique_fd.h"
#include "single_instance_channel.h"
#include "single_instance_endpoint.h"

namespace zf::single_instance {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("single instance: " + what + ": " + std::strerror(errno));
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

class SocketConnection : public Connection {
  public:
    // Reads also end once `stop_fd` (if any) becomes readable.
    SocketConnection(UniqueFd fd, int stop_fd) : fd_(std::move(fd)), stop_fd_(stop_fd) {}

    bool read_exact(char* out, std::size_t size, Clock::time_point deadline) override {
        while (size > 0) {
            if (!wait_for(fd_.get(), POLLIN, deadline, stop_fd_)) return false;
            ssize_t n = ::recv(fd_.get(), out, size, MSG_DONTWAIT);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return false;
            out += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }

    bool write_all(std::string_view data, Clock::time_point deadline) override {
        std::size_t done = 0;
        while (done < data.size()) {
            if (!wait_for(fd_.get(), POLLOUT, deadline, -1)) return false;
            ssize_t n = ::send(fd_.get(), data.data() + done, data.size() - done,
                               MSG_DONTWAIT | MSG_NOSIGNAL);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool peer_is_same_user() const override {
        ucred cred{};
        socklen_t len = sizeof(cred);
        return ::getsockopt(fd_.get(), SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 &&
               cred.uid == ::geteuid();
    }

  private:
    UniqueFd fd_;
    int stop_fd_;
};

class SocketEndpoint : public Endpoint {
  public:
    SocketEndpoint(const std::filesystem::path& folder, const std::string& app_id)
        : lock_path_(folder / (app_id + ".lock")),
          socket_path_(folder / (app_id + ".sock")),
          addr_(socket_address(socket_path_)) {
        lock_ =
            UniqueFd(::open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!lock_) fail("open " + lock_path_.native());
        if (!stop_) fail("eventfd");
    }
    SocketEndpoint(const SocketEndpoint&) = delete;
    SocketEndpoint& operator=(const SocketEndpoint&) = delete;

    // Still holding the lock, so the socket is ours to remove; the lock goes with the members.
    ~SocketEndpoint() override {
        if (socket_) ::unlink(socket_path_.c_str());
    }

    bool try_lock() override {
        if (::flock(lock_.get(), LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) fail("flock " + lock_path_.native());
        return false;
    }

    std::unique_ptr<Connection> connect() override {
        UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!fd) fail("socket");
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&addr_), sizeof(addr_)) != 0) {
            return nullptr;
        }
        return std::make_unique<SocketConnection>(std::move(fd), -1);
    }

    void listen() override {
        // The lock is ours, so a socket left there belongs to a primary that died.
        if (::unlink(addr_.sun_path) != 0 && errno != ENOENT) fail("unlink stale socket");
        UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket) fail("socket");
        if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&addr_), sizeof(addr_)) != 0 ||
            ::listen(socket.get(), SOMAXCONN) != 0) {
            fail("listen on " + socket_path_.native());
        }
        socket_ = std::move(socket);
    }

    std::unique_ptr<Connection> accept() override {
        while (wait_for(socket_.get(), POLLIN, Clock::time_point::max(), stop_.get())) {
            UniqueFd conn(::accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (conn) return std::make_unique<SocketConnection>(std::move(conn), stop_.get());
            // Out of descriptors or similar: the socket stays readable, so pause rather than
            // spin until the condition passes.
            if (errno != EINTR && errno != ECONNABORTED)
                wait_for(stop_.get(), POLLIN, Clock::now() + std::chrono::milliseconds(100), -1);
        }
        return nullptr;
    }

    void stop() override {
        std::uint64_t one = 1;
        if (::write(stop_.get(), &one, sizeof(one)) != sizeof(one)) std::abort();
    }

  private:
    std::filesystem::path lock_path_;
    std::filesystem::path socket_path_;
    sockaddr_un addr_;
    // Declared before the other descriptors, so that it is closed after them.
    UniqueFd lock_;
    UniqueFd socket_;
    UniqueFd stop_ = UniqueFd(::eventfd(0, EFD_CLOEXEC));
};

}  // namespace

std::unique_ptr<Endpoint> open_endpoint(const std::filesystem::path& folder,
                                        const std::string& app_id) {
    return std::make_unique<SocketEndpoint>(folder, app_id);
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

}  // namespace zf::single_instance
