/*
 * Joins the HTTP client, the manifest reader, the signature check and the package installer into
 * the steps of an update. check and download block in http_get, so on_own_thread runs them on a
 * detached thread and then resumes the awaiting coroutine through its executor. The Update from
 * check feeds download and verify; the bytes from download must pass verify before they go to
 * install, which does not look at the signature.
 */
#include "updater.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <thread>

#include <asio/async_result.hpp>
#include <asio/post.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>

#include "package_install.h"

namespace zf {
namespace {

// Runs `work` on a new thread, keeps its result in `result`, then resumes `handler`.
template <class T, class Executor, class Handler>
void start_work_thread(std::function<T()> work, std::shared_ptr<std::optional<T>> result,
                       Executor executor, Handler handler) {
    // The thread is detached, so it owns all it uses, including a share of `result`. `work` must
    // report failure through its return value: an exception that left it would end the process.
    std::thread([work = std::move(work), result, executor, handler = std::move(handler)]() mutable {
        *result = work();
        // Posting brings the coroutine back to its own executor instead of continuing it on this
        // thread, and comes after the result is stored, so the coroutine finds it filled.
        auto target = asio::get_associated_executor(handler, executor);
        asio::post(target, [handler = std::move(handler)]() mutable { handler(); });
    }).detach();
}

// Runs the blocking `work` on a thread of its own; the awaiting task holds no worker meanwhile.
template <class T>
asio::awaitable<T> on_own_thread(std::function<T()> work) {
    auto executor = co_await asio::this_coro::executor;
    // An optional lets the slot start empty, so T needs no default constructor.
    auto result = std::make_shared<std::optional<T>>();
    co_await asio::async_initiate<decltype(asio::use_awaitable), void()>(
        [&](auto handler) {
            start_work_thread(std::move(work), result, executor, std::move(handler));
        },
        asio::use_awaitable);
    co_return std::move(**result);
}

// Header names ignore case but the map's keys do not, so a plain lookup of "Accept" would miss
// "accept". std::equal with both ends given also requires equal lengths.
bool has_header(const std::map<std::string, std::string>& headers, std::string_view name) {
    return std::any_of(headers.begin(), headers.end(), [&](auto& header) {
        return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    });
}

}  // namespace

std::string signed_package_comment(std::string_view package_name, std::string_view version) {
    return std::string(package_name) + " " + std::string(version) + " " +
           std::string(package_platform());
}

asio::awaitable<Expected<std::optional<Update>>> Updater::check() const {
    using Result = Expected<std::optional<Update>>;
    // The thread gets its own copy of the settings, so the returned task does not depend on this
    // Updater staying alive.
    UpdaterConfig config = config_;
    return on_own_thread<Result>([config]() -> Result {
        // Stays the answer when the list of endpoints is empty; otherwise each failed endpoint
        // overwrites it, and the caller sees the last failure.
        Error last{"no update endpoint is configured"};
        for (auto& endpoint : config.endpoints) {
            auto reply = http_get({endpoint,
                                   {{"Accept", "application/json"}},
                                   config.user_agent,
                                   config.extra_certificate_authorities,
                                   config.limits.for_manifest(),
                                   config.limits.manifest_max_size});
            if (!reply.is_ok()) {
                last = reply.failure();
            } else if (reply->status < 200 || reply->status > 299) {
                last = Error{
                    "the release endpoint answered with status: " + std::to_string(reply->status),
                    ErrorKind::io};
            } else {
                std::string_view body(reinterpret_cast<const char*>(reply->body.data()),
                                      reply->body.size());
                // The first 2xx reply settles the check, even when its manifest turns out to be
                // unusable. Only a failed request or another status moves on to the next endpoint.
                return read_update_manifest(body, config.current_version, package_platform());
            }
        }
        return last;
    });
}

// Endpoints are tried one after another, each with a full deadline: two of them at 120 seconds
// give 240.
std::chrono::seconds Updater::check_time_limit() const {
    return config_.limits.manifest_deadline * static_cast<long>(config_.endpoints.size());
}

asio::awaitable<Expected<std::vector<std::uint8_t>>> Updater::download(
    const Update& update, ChunkCallback on_chunk, std::function<void()> on_finish) const {
    using Result = Expected<std::vector<std::uint8_t>>;
    HttpGet request{update.url,
                    update.headers,
                    config_.user_agent,
                    config_.extra_certificate_authorities,
                    config_.limits.for_package(),
                    config_.limits.package_max_size};
    // Added only when the update names no Accept header of its own in whatever case, so that two
    // are not sent.
    if (!has_header(request.headers, "Accept"))
        request.headers["Accept"] = "application/octet-stream";
    return on_own_thread<Result>([request = std::move(request), on_chunk = std::move(on_chunk),
                                  on_finish = std::move(on_finish)]() -> Result {
        auto reply = http_get(request, on_chunk);
        if (!reply.is_ok()) return reply.failure();
        if (reply->status < 200 || reply->status > 299)
            return Error{"Download request failed with status: " + std::to_string(reply->status),
                         ErrorKind::io};
        // Reached only after a complete 2xx reply; a failed download never calls it. It must hold
        // a function, whereas `on_chunk` may be empty because http_get tests it first.
        on_finish();
        return std::move(reply->body);
    });
}

Status Updater::verify(std::span<const std::uint8_t> package, const Update& update) const {
    auto comment = verify_minisign(package, update.signature, config_.public_key);
    if (!comment.is_ok()) return comment.failure();
    // Uses the version text exactly as the manifest gave it. If that offers 0.4.0 but the package
    // was signed as 0.3.2, the comments differ and the update is refused although the signature
    // itself is valid.
    auto expected = signed_package_comment(config_.package_name, update.version);
    if (comment.value() != expected)
        return Error{"the update's signature is for \"" + comment.value() + "\", not for \"" +
                         expected + "\"",
                     ErrorKind::refused};
    return {};
}

Status Updater::install(std::vector<std::uint8_t> package) const {
    if (config_.executable.empty())
        return Error{"the program's own executable file is not known, so it cannot be replaced",
                     ErrorKind::platform};
    return install_package(config_.executable, package);
}

void Updater::remove_unfinished_installs() const {
    if (!config_.executable.empty()) remove_unfinished_packages(config_.executable);
}

}  // namespace zf
