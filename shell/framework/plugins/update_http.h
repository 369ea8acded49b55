#pragma once
// The updater's HTTP client: one GET over HTTPS (no other scheme, also not on redirects), with
// the peer's certificate always verified.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace zf {

struct HttpGet {
    std::string url;
    std::map<std::string, std::string> headers;
    std::string user_agent;
    std::string ca_file;  // empty: the system's trusted authorities
};

struct HttpReply {
    long status = 0;
    std::vector<std::uint8_t> body;
};

// Called per received chunk with its length and the reply's total length (when known), before
// the chunk is added to the body.
using ChunkCallback = std::function<void(std::size_t, std::optional<std::uint64_t>)>;

// Any status is a reply (with an empty body outside 2xx); only a failure to connect, to verify
// the peer or to receive is an error.
Expected<HttpReply> http_get(const HttpGet& request, const ChunkCallback& on_chunk = {});

// A Content-Length value as a length: plain decimal digits, optionally after one "+", that fit in
// 64 bits.
std::optional<std::uint64_t> parse_content_length(std::string_view value);

}  // namespace zf
