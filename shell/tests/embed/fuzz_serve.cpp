// libFuzzer target: any request address is answered with a file of the table or the 500
// text, with the content origin's header and without a content-security policy.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "context/embedded_content.h"
#include "context/text_decoding.h"
#include "fixture_tables.h"

namespace {

constexpr std::string_view kOrigin = "zuno://localhost";

// The bodies a table may answer with: its files, pages as UTF-8 text, and the 500 text.
std::set<std::string> possible_bodies(const zuno::EmbeddedContentTable& table) {
    std::set<std::string> bodies{std::string(zuno::kMissingPageText)};
    for (const zuno::EmbeddedFile& entry : table.files.slots) {
        std::vector<std::uint8_t> bytes = *zuno::embedded_content_get(table, entry.key);
        std::string body(bytes.begin(), bytes.end());
        bodies.insert(entry.key.ends_with(".html") ? zuno::utf8_lossy(body) : body);
    }
    return bodies;
}

[[noreturn]] void fail(const char* what, std::string_view url) {
    std::fprintf(stderr, "%s for %zu-byte address\n", what, url.size());
    std::abort();
}

void check(const zuno::EmbeddedContentTable& table, const std::set<std::string>& bodies,
           std::string_view url) {
    zf::HttpResponse response = zuno::serve_embedded_request(table, url, kOrigin);
    if (response.status != 200 && response.status != 500) fail("unexpected status", url);
    if (response.headers.size() != 2 ||
        response.headers[0].first != "Access-Control-Allow-Origin" ||
        response.headers[0].second != kOrigin || response.headers[1].first != "Content-Type")
        fail("unexpected headers", url);
    if (!bodies.contains(std::string(response.body.begin(), response.body.end())))
        fail("body that is no file of the table", url);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::set<std::string> site_bodies = possible_bodies(zuno::site_table());
    static const std::set<std::string> no_page_bodies = possible_bodies(zuno::no_page_table());
    if (size == 0) return 0;
    // The first byte picks the table and whether the address starts at the content origin,
    // which nearly every real request does.
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string url =
        (data[0] & 1) ? std::string(kOrigin) + std::string(input) : std::string(input);
    if (data[0] & 2)
        check(zuno::no_page_table(), no_page_bodies, url);
    else
        check(zuno::site_table(), site_bodies, url);
    return 0;
}
