#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zuno::embed {

// One Brotli stream (22-bit window) of the bytes. Throws std::runtime_error on failure.
std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes);

}  // namespace zuno::embed
