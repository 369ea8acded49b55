/*
 * Unwraps two layers of Base64, first the whole file and then the key or signature lines inside
 * it. The parsed public key is what verify_minisign takes. Verification checks the file's shape,
 * then the key id, then the signature over the data, and last the global signature over that
 * signature and the trusted comment. The comment is returned only when both signatures hold.
 * Malformed input gives invalid_argument, while a wrong key or a failed signature check gives
 * refused.
 */
#include "minisign.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <sodium.h>

namespace zf {
namespace {

constexpr std::size_t kKeyIdSize = 8;
// Both lines begin with two algorithm letters and the key id: 2 + 8 + 32 = 42 bytes for a public
// key, 2 + 8 + 64 = 74 for a signature.
constexpr std::size_t kPublicKeyLineSize = 2 + kKeyIdSize + crypto_sign_PUBLICKEYBYTES;
constexpr std::size_t kSignatureLineSize = 2 + kKeyIdSize + crypto_sign_BYTES;
constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

std::optional<std::vector<std::uint8_t>> base64_decode(std::string_view text) {
    // Four characters give at most three bytes, and the extra 3 cover an incomplete last group and
    // keep the buffer non-empty. 56 characters reserve 45 bytes for at most 42.
    std::vector<std::uint8_t> out(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    // Line ends inside the text are skipped. Because an end pointer is passed, libsodium does not
    // treat stopping early as an error, so the comparison with the text's end is what rejects
    // trailing characters it cannot decode.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), "\r\n", &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

// The file's lines without their line ends; a missing final line end is fine.
std::vector<std::string_view> lines_of(std::string_view text) {
    // The results are views into the text, so the decoded file must outlive them.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Text after the last line end counts as a line only if it is not empty: "a\nb\n" gives
        // two lines, while "a\n\nb" gives three, the middle one empty.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

bool init_sodium() {
    // Runs once, even with several threads, and the outcome is kept. sodium_init returns 1 when
    // the library was already initialised, so everything from 0 up is success.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

Expected<MinisignPublicKey> parse_minisign_public_key(std::string_view file_base64) {
    auto file = base64_decode(file_base64);
    if (!file)
        return Error{"the update public key is not valid Base64", ErrorKind::invalid_argument};
    auto lines = lines_of({reinterpret_cast<const char*>(file->data()), file->size()});
    // Exactly two lines are accepted, so an extra blank line at the end makes the key invalid.
    if (lines.size() != 2 || !lines[0].starts_with(kUntrusted))
        return Error{"the update public key is not a minisign public key",
                     ErrorKind::invalid_argument};
    auto key_line = base64_decode(lines[1]);
    if (!key_line || key_line->size() != kPublicKeyLineSize || (*key_line)[0] != 'E' ||
        (*key_line)[1] != 'd')
        return Error{"the update public key is not an Ed25519 minisign key",
                     ErrorKind::invalid_argument};
    MinisignPublicKey key;
    // Bytes 2 to 9 are the key id and bytes 10 to 41 the key; the length check above makes both
    // copies stay in range.
    std::copy_n(key_line->begin() + 2, kKeyIdSize, key.key_id.begin());
    std::copy_n(key_line->begin() + 2 + kKeyIdSize, key.key.size(), key.key.begin());
    return key;
}

Expected<std::string> verify_minisign(std::span<const std::uint8_t> data,
                                      std::string_view signature_base64,
                                      const MinisignPublicKey& key) {
    if (!init_sodium())
        return Error{"the signature library could not be initialised", ErrorKind::platform};
    auto file = base64_decode(signature_base64);
    if (!file)
        return Error{"the update signature is not valid Base64", ErrorKind::invalid_argument};
    auto lines = lines_of({reinterpret_cast<const char*>(file->data()), file->size()});
    // The four lines are the untrusted comment, the signature, the trusted comment and the global
    // signature.
    if (lines.size() != 4 || !lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted))
        return Error{"the update signature is not a minisign signature",
                     ErrorKind::invalid_argument};
    auto signature_line = base64_decode(lines[1]);
    auto global_signature = base64_decode(lines[3]);
    if (!signature_line || signature_line->size() != kSignatureLineSize || !global_signature ||
        global_signature->size() != crypto_sign_BYTES)
        return Error{"the update signature is malformed", ErrorKind::invalid_argument};
    // The id is only a label and proves nothing by matching. Comparing it first gives a clearer
    // error for a wrong key; the signature checks below decide.
    if (!std::equal(key.key_id.begin(), key.key_id.end(), signature_line->begin() + 2))
        return Error{"the update was signed with a key other than the trusted one",
                     ErrorKind::refused};

    // Points into signature_line, which must stay alive and unchanged until the last check.
    const std::uint8_t* signature = signature_line->data() + 2 + kKeyIdSize;
    std::string_view algorithm(reinterpret_cast<const char*>(signature_line->data()), 2);
    int checked = -1;
    if (algorithm == "ED") {
        // The prehashed form signs a 64-byte unkeyed hash, so the hash length has to be exactly
        // this maximum for the signature to match.
        std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash;
        crypto_generichash(hash.data(), hash.size(), data.data(), data.size(), nullptr, 0);
        checked = crypto_sign_verify_detached(signature, hash.data(), hash.size(), key.key.data());
    } else if (algorithm == "Ed") {
        checked = crypto_sign_verify_detached(signature, data.data(), data.size(), key.key.data());
    } else {
        return Error{"the update signature uses an unknown algorithm", ErrorKind::invalid_argument};
    }
    if (checked != 0)
        return Error{"the update's signature does not match its content", ErrorKind::refused};

    // The trusted comment is signed together with the signature it follows.
    std::vector<std::uint8_t> global(signature, signature + crypto_sign_BYTES);
    auto comment = lines[2].substr(kTrusted.size());
    global.insert(global.end(), comment.begin(), comment.end());
    if (crypto_sign_verify_detached(global_signature->data(), global.data(), global.size(),
                                    key.key.data()) != 0)
        return Error{"the update signature's trusted comment does not match", ErrorKind::refused};
    // Copied because the comment is a view into the decoded file, which is freed on return.
    return std::string(comment);
}

}  // namespace zf
