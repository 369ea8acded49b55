#pragma once
// The content-security-policy hash source of a file: "'sha256-" + Base64 of its SHA-256
// digest + "'".

#include <cstdint>
#include <span>
#include <string>

namespace zuno::embed {

std::string content_hash(std::span<const std::uint8_t> bytes);

}  // namespace zuno::embed
