/*
 * Hashes the bytes in one call and wraps the Base64 digest in quotes.
 */
#include "content_hash.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <array>

namespace zuno::embed {

std::string content_hash(std::span<const std::uint8_t> bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(bytes.data(), bytes.size(), digest.data());
    // For 32 bytes this is 4 * 34 / 3 + 1 = 46, enough for 44 characters and the NUL.
    std::array<unsigned char, 4 * (SHA256_DIGEST_LENGTH + 2) / 3 + 1> base64;  // + NUL
    int length = EVP_EncodeBlock(base64.data(), digest.data(), digest.size());
    return "'sha256-" + std::string(reinterpret_cast<const char*>(base64.data()), length) + "'";
}

}  // namespace zuno::embed
