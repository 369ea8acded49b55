#include "update_http.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <memory>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

namespace zf {
namespace {

using Clock = std::chrono::steady_clock;

struct Transfer {
    CURL* curl;
    const ChunkCallback* on_chunk;
    const HttpTimeouts* timeouts;
    std::uint64_t max_body;
    Clock::time_point started;
    HttpReply reply;
    std::optional<std::uint64_t> total;
    std::uint64_t received = 0;  // body bytes of every reply, kept or not
    bool complete = false;       // the whole announced length has arrived
    bool too_slow = false;       // ended for falling below the average rate
    bool too_large = false;      // ended for announcing or sending more than max_body
    bool failure_answered = false;  // ended at the body of a reply whose status is a failure
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        // A status line starts a new reply (after a redirect): its length is its own.
        if (line.starts_with("HTTP/")) transfer->total.reset();
        return size * count;
    }
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (name != "content-length") return size * count;
    auto value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.remove_suffix(1);
    transfer->total = parse_content_length(value);
    return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t length = size * count;
    transfer->received += length;
    // The body of a failure reply is not the content asked for: its status says all there is,
    // so the transfer ends at its first bytes, however long the server would go on sending.
    long status = 0;
    curl_easy_getinfo(transfer->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        transfer->failure_answered = true;
        return 0;
    }
    auto& body = transfer->reply.body;
    std::size_t taken = length;
    if (transfer->total) taken = std::min<std::uint64_t>(length, *transfer->total - body.size());
    if (transfer->max_body > 0 && (transfer->total.value_or(0) > transfer->max_body ||
                                   body.size() + taken > transfer->max_body)) {
        transfer->too_large = true;
        return 0;
    }
    if (taken > 0) {
        if (*transfer->on_chunk) (*transfer->on_chunk)(taken, transfer->total);
        body.insert(body.end(), data, data + taken);
    }
    // libcurl is told to ignore the length (it refuses one it cannot read), so the reply ends
    // here once its length has arrived, whatever the server does with the connection.
    if (transfer->total && body.size() == *transfer->total) {
        transfer->complete = true;
        return 0;
    }
    return length;
}

// libcurl calls this at least about once a second, also while nothing arrives.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    const HttpTimeouts& timeouts = *transfer->timeouts;
    double elapsed = seconds_since(transfer->started);
    if (elapsed < static_cast<double>((timeouts.connect + timeouts.stall).count()) ||
        static_cast<double>(transfer->received) >=
            static_cast<double>(timeouts.min_average_rate) * elapsed)
        return 0;
    transfer->too_slow = true;
    return 1;
}

// Adds the extra authorities to the connection's trust store, which already holds the system's.
CURLcode add_certificate_authorities(CURL*, void* ssl_ctx, void* user) {
    auto* pem = static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(ssl_ctx));
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(
        BIO_new_mem_buf(pem->data(), static_cast<int>(pem->size())), BIO_free);
    int added = 0;
    while (bio) {
        X509* certificate = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
        if (!certificate) break;
        added += X509_STORE_add_cert(store, certificate) == 1;
        X509_free(certificate);
    }
    ERR_clear_error();  // the end of the text reads as an error
    return added > 0 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

std::string too_slow(const Transfer& transfer) {
    return "the release server sent " + std::to_string(transfer.received) + " bytes in " +
           std::to_string(static_cast<long long>(seconds_since(transfer.started))) +
           " seconds, less than " + std::to_string(transfer.timeouts->min_average_rate) +
           " bytes a second on average";
}

// A time-out in the words of the one who waits: the whole request took too long, or before the
// connection stood, or after it.
std::string timed_out(CURL* curl, const Transfer& transfer) {
    const HttpTimeouts& timeouts = *transfer.timeouts;
    if (timeouts.deadline &&
        seconds_since(transfer.started) >= static_cast<double>(timeouts.deadline->count()))
        return "the release server did not answer in full within " +
               std::to_string(timeouts.deadline->count()) + " seconds";
    curl_off_t handshake_done = 0;
    curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &handshake_done);
    if (handshake_done == 0)
        return "the release server could not be reached within " +
               std::to_string(timeouts.connect.count()) + " seconds";
    return "the release server sent less than a byte a second for " +
           std::to_string(timeouts.stall.count()) + " seconds";
}

bool init_curl() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

std::optional<std::uint64_t> parse_content_length(std::string_view value) {
    if (value.starts_with('+')) value.remove_prefix(1);
    if (value.empty() ||
        !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint64_t length = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
    return length;
}

Expected<HttpReply> http_get(const HttpGet& request, const ChunkCallback& on_chunk) {
    if (!init_curl()) return Error{"the HTTP client could not be initialised", ErrorKind::platform};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) return Error{"the HTTP client could not be initialised", ErrorKind::platform};

    // The body is read to the connection's end when its length is unusable, so none is kept.
    curl_slist* raw_headers = curl_slist_append(nullptr, "Connection: close");
    for (auto& [name, value] : request.headers)
        raw_headers = curl_slist_append(raw_headers, (name + ": ").append(value).c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(raw_headers,
                                                                        curl_slist_free_all);
    Transfer transfer{curl.get(),   &on_chunk, &request.timeouts, request.max_body,
                      Clock::now(), {},        std::nullopt};
    char error_text[CURL_ERROR_SIZE] = "";

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
    // An empty proxy also overrides the proxy variables of the environment.
    curl_easy_setopt(c, CURLOPT_PROXY, "");
    // HTTP/1.1, where a reply's length is the application's business (in HTTP/2 the protocol
    // library would refuse a length it cannot read).
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(c, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT,
                     static_cast<long>(request.timeouts.connect.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.timeouts.stall.count()));
    if (request.timeouts.deadline)
        curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(request.timeouts.deadline->count()));
    if (request.timeouts.min_average_rate > 0) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, on_progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    curl_easy_setopt(c, CURLOPT_USERAGENT, request.user_agent.c_str());
    if (!request.extra_certificate_authorities.empty()) {
        curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, add_certificate_authorities);
        curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &request.extra_certificate_authorities);
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);

    CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OPERATION_TIMEDOUT) return Error{timed_out(c, transfer), ErrorKind::io};
    if (result == CURLE_ABORTED_BY_CALLBACK && transfer.too_slow)
        return Error{too_slow(transfer), ErrorKind::io};
    if (result == CURLE_WRITE_ERROR && transfer.too_large)
        return Error{"the release server's reply is larger than " +
                         std::to_string(request.max_body) + " bytes",
                     ErrorKind::io};
    if (result != CURLE_OK &&
        !(result == CURLE_WRITE_ERROR && (transfer.complete || transfer.failure_answered)))
        return Error{*error_text ? std::string(error_text) : curl_easy_strerror(result),
                     ErrorKind::io};
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &transfer.reply.status);
    auto& body = transfer.reply.body;
    if (transfer.total && body.size() < *transfer.total && transfer.reply.status / 100 == 2)
        return Error{"the reply ended after " + std::to_string(body.size()) + " of its " +
                         std::to_string(*transfer.total) + " bytes",
                     ErrorKind::io};
    return std::move(transfer.reply);
}

}  // namespace zf
