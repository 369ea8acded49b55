#pragma once
// Lays out a minimal perfect-hash map over a set of distinct keys by hash and displace:
// keys are grouped into buckets by their hash, and each bucket, largest first, gets the
// first displacement that moves all of its keys to free slots.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zuno::embed {

struct PerfectHashLayout {
    std::uint64_t seed = 0;
    std::vector<std::uint32_t> displacements;  // one per bucket
    std::vector<std::size_t> key_at_slot;      // index into the keys, one slot per key
};

// Throws std::invalid_argument when a key occurs twice.
PerfectHashLayout build_perfect_hash(std::span<const std::string_view> keys);

}  // namespace zuno::embed
