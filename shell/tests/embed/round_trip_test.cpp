// The generated tables against the reference tools: every stored stream decodes with
// `brotli -d` to the built file's bytes, and every script hash is what `openssl dgst` gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include <unistd.h>

#include "context/console_table.h"
#include "context/embedded_content.h"
#include "disk_files.h"
#include "fixture_tables.h"

namespace zuno {
namespace {

// One parameter of the suite: a generated table and the folder it was built from. The table is
// held as a function, so it is fetched inside the running test.
struct BuiltTable {
    const char* name;
    const EmbeddedContentTable& (*table)();
    std::filesystem::path folder;
};

// GoogleTest finds this by argument lookup; without it a failing parameter would print as raw
// bytes.
void PrintTo(const BuiltTable& t, std::ostream* os) {
    *os << t.name;
}

class TableRoundTrip : public testing::TestWithParam<BuiltTable> {
  protected:
    const EmbeddedContentTable& table() const { return GetParam().table(); }
    // Keys start with a slash, which has to go: joining a path with an absolute one discards the
    // left side. "/index.html" becomes "index.html" below the folder. The key must not be empty,
    // or substr throws.
    std::filesystem::path file(std::string_view key) const {
        return GetParam().folder / std::filesystem::path(key.substr(1));
    }
};

TEST_P(TableRoundTrip, HoldsEveryBuiltFileUnderItsKey) {
    std::vector<std::string> keys;
    // Slots come in the table's own order, so the keys are sorted before comparing. The comparison
    // runs in both directions: a file missing from the table, a key without a file and a key
    // stored twice each fail.
    for (const EmbeddedFile& entry : table().files.slots) keys.emplace_back(entry.key);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, test::keys_below(GetParam().folder));
}

TEST_P(TableRoundTrip, StreamsDecodeWithTheReferenceTool) {
    // Test processes may run side by side: a file of this one's own.
    std::filesystem::path stream_file =
        std::filesystem::path(testing::TempDir()) / ("stream-" + std::to_string(getpid()) + ".br");
    for (const EmbeddedFile& entry : table().files.slots) {
        {
            // The inner block closes the stream, which flushes it, before the tool opens the file.
            // Truncating drops the bytes of a longer previous entry.
            std::ofstream out(stream_file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(entry.brotli.data()), entry.brotli.size());
        }
        // The stream header's window size field: 22 bits.
        EXPECT_EQ(entry.brotli[0] & 0x0F, 0x0B) << entry.key;
        std::string decoded = test::run_command("brotli -d -c " + test::shell_quoted(stream_file));
        // The file on disk is the measure for two decoders: the command line tool's output, then
        // the program's own lookup by key.
        std::vector<std::uint8_t> built = test::read_file(file(entry.key));
        EXPECT_EQ(decoded, std::string(built.begin(), built.end())) << entry.key;
        EXPECT_EQ(embedded_content_get(table(), entry.key), built) << entry.key;
    }
    std::filesystem::remove(stream_file);
}

TEST_P(TableRoundTrip, ScriptHashesAreOpensslDigestsInCaseInsensitiveOrder) {
    std::vector<std::string> scripts;
    for (const std::string& key : test::keys_below(GetParam().folder))
        if (key.ends_with(".js")) scripts.push_back(key);
    // The cast to unsigned char matters, as tolower is undefined for negative values other than
    // EOF.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    // Stable, so names that differ only in case keep the order keys_below gave them. "/a.js" sorts
    // before "/B.js" here, while plain byte order would put the capital first.
    std::stable_sort(
        scripts.begin(), scripts.end(),
        [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
    std::vector<std::string> expected;
    for (const std::string& key : scripts) {
        std::string base64 = test::run_command("openssl dgst -sha256 -binary " +
                                               test::shell_quoted(file(key)) + " | base64");
        // The base64 tool ends its output with a newline, which must not get into the quoted
        // source expression.
        expected.push_back("'sha256-" + base64.substr(0, base64.find('\n')) + "'");
        // A SHA-256 digest is 32 bytes, so 44 base64 characters; with 8 for the opening quote and
        // "sha256-" and 1 for the closing quote that is 53. A command that printed nothing would
        // give 9.
        EXPECT_EQ(expected.back().size(), 53u);
    }
    std::vector<std::string> stored(table().script_hashes.begin(), table().script_hashes.end());
    EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableRoundTrip,
                         testing::Values(BuiltTable{"fixture", site_table, ZUNO_EMBED_SITE_DIR},
                                         BuiltTable{"console", console_table, ZUNO_CONSOLE_DIR}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zuno
