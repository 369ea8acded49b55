#pragma once
// Checking of minisign signatures (Ed25519) against one trusted public key. Both forms of the
// signature are accepted: "ED" signs the BLAKE2b-512 hash of the data, the legacy "Ed" signs the
// data itself. The trusted comment is covered by the signature's second, global half.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/result.h"

namespace zf {

struct MinisignPublicKey {
    std::array<std::uint8_t, 8> key_id;
    std::array<std::uint8_t, 32> key;
};

// `file_base64` is the whole public key file (comment line, key line), Base64-encoded.
Expected<MinisignPublicKey> parse_minisign_public_key(std::string_view file_base64);

// `signature_base64` is the whole .minisig file, Base64-encoded. Gives the signature's trusted
// comment, which the key's holder signed together with the data.
Expected<std::string> verify_minisign(std::span<const std::uint8_t> data,
                                      std::string_view signature_base64,
                                      const MinisignPublicKey& key);

}  // namespace zf
