// The files map: every key in its own slot, and one key comparison per lookup.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>

#include "context/console_table.h"
#include "context/embedded_content.h"
#include "fixture_tables.h"
#include "owned_table.h"
#include "perfect_hash_builder.h"

namespace zuno {
namespace {

// Counts through a pointer, so the caller sees the total even if the lookup works on a copy of
// this object.
struct CountingEqual {
    int* count;
    bool operator()(std::string_view a, std::string_view b) const {
        ++*count;
        return a == b;
    }
};

// Each key leads to the one slot that holds it, and no two keys share a slot.
void expect_perfect(const EmbeddedFileMap& map) {
    std::set<const EmbeddedFile*> found;
    for (const EmbeddedFile& entry : map.slots) {
        const EmbeddedFile* hit = find_embedded_file(map, entry.key);
        // Compares addresses and not just keys, so a hit in any other slot fails.
        ASSERT_EQ(hit, &entry) << entry.key;
        found.insert(hit);
    }
    EXPECT_EQ(found.size(), map.slots.size());
}

// A lookup of a key that is not there costs at most one comparison.
void expect_one_comparison_per_miss(const EmbeddedFileMap& map,
                                    const std::vector<std::string>& missing) {
    for (const std::string& key : missing) {
        // Starts at zero for each key, since the limit holds for a single lookup. A miss that
        // needs no comparison at all is fine too.
        int comparisons = 0;
        EXPECT_EQ(find_embedded_file(map, key, CountingEqual{&comparisons}), nullptr) << key;
        EXPECT_LE(comparisons, 1) << key;
    }
}

// Makes absent keys that differ from present ones as little as possible. "/assets/a.js" gives
// "/assets/a.jsx", "/assets/a.j" and "/Assets/a.js".
std::vector<std::string> near_misses(const EmbeddedFileMap& map) {
    std::vector<std::string> keys = {"", "/", "/index.htm", "/INDEX.HTML", "/../index.html"};
    for (const EmbeddedFile& entry : map.slots) {
        std::string key(entry.key);
        keys.push_back(key + "x");
        keys.push_back(key.substr(0, key.size() - 1));
        char flipped =
            static_cast<char>(std::isupper(key[1]) ? std::tolower(key[1]) : std::toupper(key[1]));
        // A character without case, such as a digit, flips to itself, and the unchanged key is
        // present in the map, so it must not be listed as missing.
        if (flipped != key[1]) keys.push_back(key.replace(1, 1, 1, flipped));
    }
    return keys;
}

TEST(PerfectHash, RealAndFixtureKeySets) {
    for (const EmbeddedContentTable* table : {&console_table(), &site_table(), &no_page_table()}) {
        expect_perfect(table->files);
        expect_one_comparison_per_miss(table->files, near_misses(table->files));
    }
}

class SyntheticKeySet : public testing::TestWithParam<std::size_t> {};

// Checks the builder on key sets of chosen sizes, where the streams can be empty because only keys
// are looked up.
TEST_P(SyntheticKeySet, IsPerfect) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    for (std::string& key : test::synthetic_keys(GetParam()))
        files.emplace_back(std::move(key), std::vector<std::uint8_t>{});
    auto owned = test::make_owned_table(std::move(files));
    ASSERT_EQ(owned->slots.size(), GetParam());
    expect_perfect(owned->table.files);
    std::vector<std::string> missing = near_misses(owned->table.files);
    // Limits the time for the largest set: 100,000 keys give about 300,000 near misses, of which
    // the first 30,000 are tried. Small sets keep all of theirs.
    missing.resize(std::min<std::size_t>(missing.size(), 30000));
    expect_one_comparison_per_miss(owned->table.files, missing);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SyntheticKeySet, testing::Values(1, 2, 3, 10000, 100000));

// A table without slots is valid, and both ways of asking must report a plain miss.
TEST(PerfectHash, EmptyKeySetFindsNothing) {
    auto owned = test::make_owned_table({});
    EXPECT_EQ(find_embedded_file(owned->table.files, "/index.html"), nullptr);
    EXPECT_EQ(embedded_content_get(owned->table, "/index.html"), std::nullopt);
}

// Equal keys can never get slots of their own, so the builder has to refuse them, even when they
// are not neighbours in the list.
TEST(PerfectHash, RejectsDuplicateKeys) {
    std::vector<std::string_view> keys = {"/a", "/b", "/a"};
    EXPECT_THROW(embed::build_perfect_hash(keys), std::invalid_argument);
}

}  // namespace
}  // namespace zuno
