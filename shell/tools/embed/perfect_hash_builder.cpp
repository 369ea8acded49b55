/*
 * Tries seeds from 0 upwards until one gives each key a slot of its own in a table with exactly as
 * many slots as keys. One attempt hashes and groups the keys, then places whole buckets, and
 * returns nothing if a bucket cannot be placed. The same keys in the same order give the same
 * layout.
 */
#include "perfect_hash_builder.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "context/perfect_hash.h"

namespace zuno::embed {
namespace {

// About four keys a bucket: one 32-bit displacement per four keys, and the last buckets
// still find free slots after a few hundred tries.
constexpr std::size_t kKeysPerBucket = 4;
// A bucket that finds no displacement within this many tries is given up on with this seed.
constexpr std::uint32_t kDisplacementTries = 1u << 20;

std::optional<PerfectHashLayout> try_seed(std::span<const std::string_view> keys,
                                          std::uint64_t seed) {
    const std::size_t n = keys.size();
    // Rounded down: 10 keys make 2 buckets, and fewer than 4 keys still get one.
    const std::size_t bucket_count = std::max<std::size_t>(1, n / kKeysPerBucket);
    std::vector<std::uint64_t> hashes(n);
    std::vector<std::vector<std::size_t>> buckets(bucket_count);
    for (std::size_t i = 0; i < n; ++i) {
        hashes[i] = perfect_hash::key_hash(seed, keys[i]);
        buckets[perfect_hash::bucket_of(hashes[i], bucket_count)].push_back(i);
    }
    std::vector<std::size_t> order(bucket_count);
    for (std::size_t b = 0; b < bucket_count; ++b) order[b] = b;
    // Large buckets need several free slots at once, so they go first while the table is empty.
    // The stable sort keeps equal sizes in index order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return buckets[a].size() > buckets[b].size();
    });

    PerfectHashLayout layout{seed, std::vector<std::uint32_t>(bucket_count), {}};
    std::vector<std::size_t> slot_key(n, n);  // n: free
    std::vector<std::size_t> slots;
    for (std::size_t b : order) {
        const auto& members = buckets[b];
        // Sizes only fall from here, so the remaining buckets are empty too and keep displacement
        // 0.
        if (members.empty()) break;
        std::uint32_t d = 0;
        for (;; ++d) {
            if (d == kDisplacementTries) return std::nullopt;
            slots.clear();
            bool fits = true;
            for (std::size_t k : members) {
                std::size_t s = perfect_hash::slot_of(hashes[k], d, n);
                // Slots chosen for this bucket are not in slot_key yet, so two of its own keys
                // meeting must be checked separately.
                if (slot_key[s] != n || std::find(slots.begin(), slots.end(), s) != slots.end()) {
                    fits = false;
                    break;
                }
                slots.push_back(s);
            }
            if (fits) break;
        }
        layout.displacements[b] = d;
        // Slots are taken only once the whole bucket fits, so a failed try has nothing to undo.
        for (std::size_t i = 0; i < members.size(); ++i) slot_key[slots[i]] = members[i];
    }
    layout.key_at_slot = std::move(slot_key);
    return layout;
}

}  // namespace

PerfectHashLayout build_perfect_hash(std::span<const std::string_view> keys) {
    std::unordered_set<std::string_view> distinct(keys.begin(), keys.end());
    // Equal keys hash alike under each seed and could never be separated, so the search below
    // would not end.
    if (distinct.size() != keys.size()) throw std::invalid_argument("duplicate key");
    if (keys.empty()) return {};
    for (std::uint64_t seed = 0;; ++seed) {
        if (auto layout = try_seed(keys, seed)) return std::move(*layout);
    }
}

}  // namespace zuno::embed
