#pragma once
// The console's files, compiled into the program as Brotli streams, and the answers the
// web view gets for requests to the content origin.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/http.h"
#include "perfect_hash.h"

namespace zuno {

struct EmbeddedFile {
    std::string_view key;  // "/" + path below the console's build folder
    std::span<const std::uint8_t> brotli;
};

// A minimal perfect-hash map: every key has its own slot, found with one hash.
struct EmbeddedFileMap {
    std::uint64_t seed = 0;
    std::span<const std::uint32_t> displacements;  // one per bucket
    std::span<const EmbeddedFile> slots;
};

struct EmbeddedContentTable {
    EmbeddedFileMap files;
    // "'sha256-<Base64>'" of every ".js" file, ordered by path without regard to case. Kept
    // for a content-security policy; none is configured, so nothing reads them.
    std::span<const std::string_view> script_hashes;
};

// The body of the answer when not even the page can be produced.
inline constexpr std::string_view kMissingPageText =
    "The console page /index.html is missing from the embedded content.";

// The one entry that could hold `key`, when it holds it. `equal` is the single key
// comparison (a parameter so that tests can count it).
template <class KeyEqual = std::equal_to<>>
const EmbeddedFile* find_embedded_file(const EmbeddedFileMap& map, std::string_view key,
                                       KeyEqual&& equal = {}) {
    if (map.slots.empty()) return nullptr;
    std::uint64_t hash = perfect_hash::key_hash(map.seed, key);
    std::uint32_t displacement =
        map.displacements[perfect_hash::bucket_of(hash, map.displacements.size())];
    const EmbeddedFile& entry =
        map.slots[perfect_hash::slot_of(hash, displacement, map.slots.size())];
    return equal(entry.key, key) ? &entry : nullptr;
}

// The file's bytes, decompressed into a new buffer; nothing when there is no such key or
// its stream does not decode.
std::optional<std::vector<std::uint8_t>> embedded_content_get(const EmbeddedContentTable& table,
                                                              std::string_view key);

// The answer to a request of the web view for `url` at the content origin `origin`.
zf::HttpResponse serve_embedded_request(const EmbeddedContentTable& table, std::string_view url,
                                        std::string_view origin);

}  // namespace zuno
