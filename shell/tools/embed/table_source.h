#pragma once
// The C++ source that compiles a console build into the program as an EmbeddedContentTable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "perfect_hash_builder.h"

namespace zuno::embed {

struct TableContents {
    std::vector<std::string> keys;
    std::vector<std::vector<std::uint8_t>> streams;  // Brotli, one per key
    std::vector<std::string> script_hashes;
    PerfectHashLayout layout;  // over `keys`
};

// A source file defining `const zuno::EmbeddedContentTable& <function>()` over the contents
// as read-only data.
std::string table_source(const TableContents& contents, std::string_view function);

}  // namespace zuno::embed
