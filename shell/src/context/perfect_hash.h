#pragma once
// The hash and slot arithmetic of the embedded files map. The generator that lays the map
// out at build time and the lookup at run time must compute exactly the same slots, so both
// use these functions.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zuno::perfect_hash {

// Final avalanche step: spreads every input bit over the whole word.
constexpr std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

// The one hash of a key. The seed lets the generator pick another hash when two keys of a
// set happen to share all 64 bits.
constexpr std::uint64_t key_hash(std::uint64_t seed, std::string_view key) {
    std::uint64_t h = 0xcbf29ce484222325ULL ^ seed;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ULL;
    }
    return mix(h);
}

// Maps a 32-bit value evenly onto [0, n) with a multiply instead of a division.
constexpr std::size_t reduce(std::uint32_t x, std::size_t n) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(x) * n) >> 32);
}

constexpr std::size_t bucket_of(std::uint64_t hash, std::size_t bucket_count) {
    return reduce(static_cast<std::uint32_t>(hash), bucket_count);
}

// Each bucket's displacement moves all of its keys together to slots no other bucket uses.
constexpr std::size_t slot_of(std::uint64_t hash, std::uint32_t displacement,
                              std::size_t slot_count) {
    std::uint64_t moved = mix(hash + displacement * 0x9e3779b97f4a7c15ULL);
    return reduce(static_cast<std::uint32_t>(moved >> 32), slot_count);
}

}  // namespace zuno::perfect_hash
