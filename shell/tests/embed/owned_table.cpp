/*
 * Builds a content table at run time together with all the memory it points into. The keys are
 * joined into one string and the streams moved beside it, then the perfect hash decides which file
 * goes into which slot. The table only views these arrays, so it is valid as long as its
 * OwnedTable lives.
 */
#include "owned_table.h"

#include "perfect_hash_builder.h"

namespace zuno::test {

std::unique_ptr<OwnedTable> make_owned_table(
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files) {
    auto owned = std::make_unique<OwnedTable>();
    std::size_t key_bytes = 0;
    for (const auto& file : files) key_bytes += file.first.size();
    owned->key_text.reserve(key_bytes);  // no reallocation: the keys below point into it
    std::vector<std::string_view> keys;
    for (auto& [key, stream] : files) {
        keys.emplace_back(owned->key_text.data() + owned->key_text.size(), key.size());
        owned->key_text += key;
        owned->streams.push_back(std::move(stream));
    }
    embed::PerfectHashLayout layout = embed::build_perfect_hash(keys);
    owned->displacements = std::move(layout.displacements);
    // key_at_slot holds input positions: {2, 0, 1} puts the third file into slot 0.
    for (std::size_t k : layout.key_at_slot) owned->slots.push_back({keys[k], owned->streams[k]});
    // Set last, as growing the arrays afterwards would leave these views dangling.
    owned->table.files = {layout.seed, owned->displacements, owned->slots};
    return owned;
}

std::vector<std::string> synthetic_keys(std::size_t count) {
    static constexpr std::string_view kKinds[] = {"/assets/js/", "/assets/css/", "/assets/img/"};
    static constexpr std::string_view kEndings[] = {".js", ".js.map", ".css", ".svg"};
    std::vector<std::string> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // For i = 5 this gives "/assets/img/Page5-00039595.js.map". The leading 1 pads the number
        // to eight digits and is cut off; the index keeps the keys distinct.
        keys.push_back(std::string(kKinds[i % 3]) + "Page" + std::to_string(i) + "-" +
                       std::to_string(100000000 + i * 7919 % 100000000).substr(1) +
                       std::string(kEndings[i / 3 % 4]));
    }
    return keys;
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

}  // namespace zuno::test
