#pragma once
// The updater's HTTP client: one GET over HTTPS (no other scheme, also not on redirects, of which
// it follows at most kMaxRedirects), with the peer's certificate always verified and no proxy.
// A release server that does not answer, stops sending, or sends too slowly ends the request with
// an error rather than holding it for ever.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace zf {

inline constexpr long kMaxRedirects = 5;

struct HttpTimeouts {
    // For each connection, up to the end of its TLS handshake.
    std::chrono::seconds connect{30};
    // Once connected: the request fails when less than a byte a second arrives for this long,
    // while the server is still to answer as well as within the body.
    std::chrono::seconds stall{60};
    // The whole request, redirects included; none: only the limits above and below hold.
    std::optional<std::chrono::seconds> deadline;
    // Bytes a second that the body must average over the whole request, from its start, once the
    // time that the two limits above allow for a silent start (connect + stall) has passed: a
    // request of S bytes ends within the longer of that time and S / rate seconds, whether it
    // arrived or not. 0: no floor.
    std::uint64_t min_average_rate = 0;
};

struct HttpGet {
    std::string url;
    std::map<std::string, std::string> headers;
    std::string user_agent;
    // PEM certificates of authorities trusted besides the system's; empty: the system's only.
    std::string extra_certificate_authorities;
    HttpTimeouts timeouts;
    // The most bytes the body of a 2xx reply may have, announced or sent; 0: no limit. Without it,
    // a reply without a length that never ends would be taken for as long as it comes fast enough.
    std::uint64_t max_body = 0;
};

struct HttpReply {
    long status = 0;
    std::vector<std::uint8_t> body;
};

// Called per received chunk with its length and the reply's total length (when known), before
// the chunk is added to the body.
using ChunkCallback = std::function<void(std::size_t, std::optional<std::uint64_t>)>;

// Any status is a reply (with an empty body outside 2xx); only a failure to connect, to verify
// the peer or to receive (a time-out included) is an error. The reply's length is its
// Content-Length when that is usable (see parse_content_length); otherwise the body ends with the
// connection.
Expected<HttpReply> http_get(const HttpGet& request, const ChunkCallback& on_chunk = {});

// A Content-Length value as a length: plain decimal digits, optionally after one "+", that fit in
// 64 bits.
std::optional<std::uint64_t> parse_content_length(std::string_view value);

}  // namespace zf
