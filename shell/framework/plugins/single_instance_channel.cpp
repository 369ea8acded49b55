/*
 * Decides whether this start becomes the primary or hands its message to the start that already
 * is. Both sides exchange length-prefixed JSON frames over one connection: the later start sends
 * its arguments and folder, and the primary decodes them, answers, closes the connection and only
 * then calls the handler. The primary serves connections one after another on a single listener
 * thread, so a slow peer or handler delays those behind it. The endpoint must hold the lock and be
 * listening before that thread starts.
 */
#include "single_instance_channel.h"

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "single_instance_endpoint.h"

namespace zf::single_instance {
namespace {

using nlohmann::json;

constexpr std::size_t kLengthBytes = 4;
constexpr auto kConnectRetry = std::chrono::milliseconds(10);
constexpr const char* kAnswer = R"({"accepted":true})";

// A frame is the body's length as 4 bytes, most significant first, then the body.
bool write_frame(Connection& conn, const std::string& body, Clock::time_point deadline) {
    auto size = static_cast<std::uint32_t>(body.size());
    std::string frame{static_cast<char>(size >> 24), static_cast<char>(size >> 16),
                      static_cast<char>(size >> 8), static_cast<char>(size)};
    return conn.write_all(frame + body, deadline);
}

std::optional<std::string> read_frame(Connection& conn, Clock::time_point deadline) {
    unsigned char prefix[kLengthBytes];
    if (!conn.read_exact(reinterpret_cast<char*>(prefix), kLengthBytes, deadline)) {
        return std::nullopt;
    }
    // The bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300. They are read as unsigned, so a byte above
    // 127 is not sign-extended into the higher ones.
    std::size_t size = (std::size_t{prefix[0]} << 24) | (std::size_t{prefix[1]} << 16) |
                       (std::size_t{prefix[2]} << 8) | std::size_t{prefix[3]};
    // Checked before the body is allocated, so a peer cannot make the primary reserve up to 4 GiB
    // by announcing it.
    if (size > kMaxMessageBytes) return std::nullopt;
    std::string body(size, '\0');
    if (!conn.read_exact(body.data(), size, deadline)) return std::nullopt;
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
    // One argument that is not a string rejects the whole message; the handler never sees a
    // shortened list.
    for (const json& arg : *args) {
        if (!arg.is_string()) return std::nullopt;
        msg.args.push_back(arg.get<std::string>());
    }
    return msg;
}

std::optional<Message> receive(Connection& conn) {
    if (!conn.peer_is_same_user()) return std::nullopt;
    // One deadline covers both the request and the answer, which bounds how long a silent peer can
    // occupy the listener thread.
    auto deadline = Clock::now() + kConnectionDeadline;
    auto body = read_frame(conn, deadline);
    if (!body) return std::nullopt;
    auto msg = decode(*body);
    // A malformed message gets no answer, and a message whose answer cannot be written is dropped
    // without reaching the handler.
    if (msg && !write_frame(conn, kAnswer, deadline)) return std::nullopt;
    return msg;
}

// Sends `msg` to the primary and waits for its answer.
void forward(Connection& conn, const Message& msg, Clock::time_point deadline) {
    // The answer's content is not examined; its arrival only ends the wait.
    if (write_frame(conn, encode(msg), deadline)) read_frame(conn, deadline);
}

}  // namespace

void check_app_id(const std::string& app_id) {
    // "demo.app-1" passes; "", ".demo" and "a/b" throw.
    bool plain = !app_id.empty() && app_id.front() != '.';
    for (char c : app_id) {
        plain = plain &&
                (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_');
    }
    if (!plain) throw std::invalid_argument("single instance: unusable app id: " + app_id);
}

struct Primary::Listener {
    std::unique_ptr<Endpoint> endpoint;
    MessageHandler on_message;
    std::thread thread;

    void run() {
        while (auto conn = endpoint->accept()) {
            auto msg = receive(*conn);
            // Closed before the handler runs, so a sender that was refused sees the end of the
            // connection instead of waiting out its timeout.
            conn.reset();
            if (msg) on_message(std::move(*msg));
        }
    }
};

Primary::Primary(std::unique_ptr<Listener> listener) : listener_(std::move(listener)) {
    // The thread keeps a plain pointer to the heap-allocated listener, which stays valid because
    // the destructor joins before freeing it.
    listener_->thread = std::thread([l = listener_.get()] { l->run(); });
}

Primary::~Primary() {
    // Stopping comes first, since run() returns only when accept() gives nullptr. A handler must
    // not destroy the Primary: the thread would be joining itself.
    listener_->endpoint->stop();
    listener_->thread.join();
}

std::unique_ptr<Primary> acquire_or_forward_in(const std::filesystem::path& folder,
                                               const std::string& app_id, const Message& msg,
                                               MessageHandler on_message,
                                               std::chrono::milliseconds timeout) {
    check_app_id(app_id);
    auto deadline = Clock::now() + timeout;
    auto endpoint = open_endpoint(folder, app_id);

    // Until the holder's endpoint accepts, it may still be starting or just gone: keep trying
    // both the lock and the connection.
    while (!endpoint->try_lock()) {
        if (auto conn = endpoint->connect()) {
            forward(*conn, msg, deadline);
            return nullptr;
        }
        // Tested after both attempts, so even a zero timeout tries the lock and the connection
        // once.
        if (Clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(kConnectRetry);
    }

    endpoint->listen();
    return std::unique_ptr<Primary>(new Primary(std::make_unique<Primary::Listener>(
        Primary::Listener{std::move(endpoint), std::move(on_message), {}})));
}

std::unique_ptr<Primary> acquire_or_forward(const std::string& app_id, const Message& msg,
                                            MessageHandler on_message,
                                            std::chrono::milliseconds timeout) {
    return acquire_or_forward_in(runtime_folder(app_id), app_id, msg, std::move(on_message),
                                 timeout);
}

}  // namespace zf::single_instance
