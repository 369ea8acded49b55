#include "brotli_compress.h"

#include <brotli/encode.h>

#include <stdexcept>

namespace zuno::embed {
namespace {

// The highest quality: compression runs once per console build, while the table is carried
// by every installed program and decoding is no slower for it.
constexpr int kQuality = BROTLI_MAX_QUALITY;
constexpr int kWindowBits = 22;

}  // namespace

std::vector<std::uint8_t> brotli_compress(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> out(BrotliEncoderMaxCompressedSize(bytes.size()));
    std::size_t size = out.size();
    if (!BrotliEncoderCompress(kQuality, kWindowBits, BROTLI_MODE_GENERIC, bytes.size(),
                               bytes.data(), &size, out.data()))
        throw std::runtime_error("Brotli compression failed");
    out.resize(size);
    return out;
}

}  // namespace zuno::embed
