#pragma once
// An EmbeddedContentTable built at run time, for tables that no build step generates:
// synthetic key sets and deliberately broken streams.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context/embedded_content.h"

namespace zuno::test {

struct OwnedTable {
    std::string key_text;  // all keys, one after the other, as a generated table lays them out
    std::vector<std::vector<std::uint8_t>> streams;
    std::vector<std::uint32_t> displacements;
    std::vector<EmbeddedFile> slots;
    EmbeddedContentTable table;
};

// `files` holds each key with its stored value, taken as it is (a Brotli stream or not).
std::unique_ptr<OwnedTable> make_owned_table(
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files);

// Keys shaped like a console build's paths, all distinct.
std::vector<std::string> synthetic_keys(std::size_t count);

std::vector<std::uint8_t> bytes_of(std::string_view text);

}  // namespace zuno::test
