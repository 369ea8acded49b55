// Answers to the web view's requests, over a table generated from fixtures/site.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "brotli_compress.h"
#include "context/console_table.h"
#include "context/embedded_content.h"
#include "disk_files.h"
#include "fixture_tables.h"
#include "owned_table.h"

namespace zuno {
namespace {

constexpr std::string_view kOrigin = "zuno://localhost";
const std::filesystem::path kSite = ZUNO_EMBED_SITE_DIR;

std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Exactly these two headers, on every answer.
void expect_headers(const zf::HttpResponse& response, std::string_view content_type) {
    using Headers = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(response.headers, (Headers{{"Access-Control-Allow-Origin", std::string(kOrigin)},
                                         {"Content-Type", std::string(content_type)}}));
}

struct RequestCase {
    std::string url;
    std::string file;  // below fixtures/site: the expected body
    std::string content_type;
};

void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << '"' << c.url << '"';
}

class ServeRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(ServeRequest, AnswersWithTheFileAndItsType) {
    const RequestCase& c = GetParam();
    zf::HttpResponse response = serve_embedded_request(site_table(), c.url, kOrigin);
    EXPECT_EQ(response.status, 200);
    expect_headers(response, c.content_type);
    EXPECT_EQ(text_of(response.body), text_of(test::read_file(kSite / c.file)));
}

std::string at(std::string_view path) {
    return std::string(kOrigin) + std::string(path);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ServeRequest,
    testing::Values(
        // the root and the page
        RequestCase{at("/"), "index.html", "text/html"},
        RequestCase{at(""), "index.html", "text/html"},
        RequestCase{at("/index.html"), "index.html", "text/html"},
        RequestCase{at("/index"), "index.html", "text/html"},  // the ".html" fallback
        // routes of the console: the page, recognised from its bytes
        RequestCase{at("/stations"), "index.html", "text/html"},
        RequestCase{at("/stations?status=pending"), "index.html", "text/html"},
        RequestCase{at("/stations#top"), "index.html", "text/html"},
        RequestCase{at("/players/12/edit"), "index.html", "text/html"},
        RequestCase{at("/assets/js/"), "index.html", "text/html"},
        RequestCase{at("/assets/js"), "index.html", "text/html"},
        // a folder's own page through the "/index.html" fallback
        RequestCase{at("/docs"), "docs/index.html", "text/html"},
        RequestCase{at("/docs/"), "docs/index.html", "text/html"},
        // scripts, their maps and the stylesheet
        RequestCase{at("/assets/js/index-AbCd1234.js"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        RequestCase{at("/assets/js/index-AbCd1234.js?v=2"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        RequestCase{at("/assets/js/index-AbCd1234.js/"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        RequestCase{at("/assets/js/index-AbCd1234.js.map"), "assets/js/index-AbCd1234.js.map",
                    "text/html"},  // "map" is not in the extension table
        RequestCase{at("/assets/css/index-Qw3rTy_9.css"), "assets/css/index-Qw3rTy_9.css",
                    "text/css"},
        // other types by extension, by bytes, and ".svg" always by extension
        RequestCase{at("/data/names.json"), "data/names.json", "application/json"},
        RequestCase{at("/Readme.txt"), "Readme.txt", "text/plain"},
        RequestCase{at("/images/pixel.png"), "images/pixel.png", "image/png"},
        RequestCase{at("/images/logo.svg"), "images/logo.svg", "image/svg+xml"},
        // percent-encoding, decoded before the lookup
        RequestCase{at("/assets/css/with%20space.css"), "assets/css/with space.css", "text/css"},
        RequestCase{at("/caf%C3%A9.txt"), "café.txt", "text/plain"},
        RequestCase{at("/%61ssets/js/index-AbCd1234.js"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        RequestCase{at("/caf%E9.txt"), "index.html", "text/html"},  // invalid UTF-8: U+FFFD
        RequestCase{at("/caf%C3.txt"), "index.html", "text/html"},
        RequestCase{at("/100%"), "index.html", "text/html"},
        // "\" separates parts; empty parts are no parts
        RequestCase{at("/assets\\js\\index-AbCd1234.js"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        RequestCase{at("/assets%5Cjs%5Cindex-AbCd1234.js"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        RequestCase{at("//assets//js/index-AbCd1234.js"), "assets/js/index-AbCd1234.js",
                    "text/javascript"},
        // "." and ".." parts match no key: the page, never a file outside the table
        RequestCase{at("/assets/../index.html"), "index.html", "text/html"},
        RequestCase{at("/./index.html"), "index.html", "text/html"},
        RequestCase{at("/../../../etc/passwd"), "index.html", "text/html"},
        RequestCase{at("/%2e%2e/%2e%2e/etc/passwd"), "index.html", "text/html"},
        RequestCase{at("/assets/js/./index-AbCd1234.js"), "index.html", "text/html"},
        // keys are case-sensitive
        RequestCase{at("/readme.txt"), "index.html", "text/html"},
        RequestCase{at("/ASSETS/js/index-AbCd1234.js"), "index.html", "text/html"},
        // another origin, or none: the empty path
        RequestCase{"http://localhost/assets/js/index-AbCd1234.js", "index.html", "text/html"},
        RequestCase{"/assets/js/index-AbCd1234.js", "index.html", "text/html"}));

// The real console's build: the page at the root and on a route, every script with a
// JavaScript type (module scripts need one) and the stylesheet as CSS.
TEST(ServeRequest, TheConsoleBuild) {
    const std::filesystem::path console = ZUNO_CONSOLE_DIR;
    std::string page = text_of(test::read_file(console / "index.html"));
    for (std::string url : {at("/"), at("/stations"), at("/login?next=%2F")}) {
        zf::HttpResponse response = serve_embedded_request(console_table(), url, kOrigin);
        expect_headers(response, "text/html");
        EXPECT_EQ(text_of(response.body), page) << url;
    }
    for (const EmbeddedFile& entry : console_table().files.slots) {
        std::string_view type = entry.key.ends_with(".js")    ? "text/javascript"
                                : entry.key.ends_with(".css") ? "text/css"
                                                              : "";
        if (type.empty()) continue;
        zf::HttpResponse response = serve_embedded_request(console_table(), at(entry.key), kOrigin);
        EXPECT_EQ(response.status, 200) << entry.key;
        expect_headers(response, type);
        EXPECT_EQ(response.body,
                  test::read_file(console / std::filesystem::path(entry.key.substr(1))));
    }
}

TEST(ServeRequest, PageBodiesAreUtf8Text) {
    zf::HttpResponse response = serve_embedded_request(site_table(), at("/broken"), kOrigin);
    EXPECT_EQ(response.status, 200);
    expect_headers(response, "text/html");
    EXPECT_EQ(text_of(response.body), "<!doctype html><p>caf\xEF\xBF\xBD \xF0\x9F\x8E\xAE</p>\n");
}

TEST(ServeRequest, WithoutThePageAnswers500) {
    for (std::string url : {at("/"), at("/stations"), at("/index.html"), std::string("x")}) {
        zf::HttpResponse response = serve_embedded_request(no_page_table(), url, kOrigin);
        EXPECT_EQ(response.status, 500) << url;
        expect_headers(response, "text/plain");
        EXPECT_EQ(text_of(response.body), kMissingPageText);
    }
    // Files that are there are still served.
    zf::HttpResponse script =
        serve_embedded_request(no_page_table(), at("/assets/app.js"), kOrigin);
    EXPECT_EQ(script.status, 200);
    expect_headers(script, "text/javascript");
}

TEST(ServeRequest, TheOriginComesFromTheCaller) {
    zf::HttpResponse response =
        serve_embedded_request(site_table(), "app://host/Readme.txt", "app://host");
    EXPECT_EQ(response.headers.front(),
              (std::pair<std::string, std::string>{"Access-Control-Allow-Origin", "app://host"}));
    EXPECT_EQ(text_of(response.body), "Read me first.\n");
}

TEST(EmbeddedContentGet, FindsOnlyTheExactKey) {
    EXPECT_EQ(embedded_content_get(site_table(), "/Readme.txt"),
              test::read_file(kSite / "Readme.txt"));
    for (std::string_view key :
         {"/readme.txt", "Readme.txt", "/Readme.txt/", "/Readme.tx", "", "/", "/docs"})
        EXPECT_EQ(embedded_content_get(site_table(), key), std::nullopt) << key;
}

// A stream that does not decode is no file: the request falls through to the next key.
TEST(EmbeddedContentGet, AnUndecodableStreamIsNoFile) {
    std::vector<std::uint8_t> good = embed::brotli_compress(test::bytes_of("<!doctype html>ok"));
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 1);
    std::vector<std::uint8_t> trailing = good;
    trailing.push_back(0);
    auto owned = test::make_owned_table({
        {"/garbage", test::bytes_of("not a brotli stream")},
        {"/cut", cut},
        {"/trailing", trailing},
        {"/empty", {}},
        {"/bad", test::bytes_of("<p>stored raw")},
        {"/bad.html", good},
    });
    for (std::string_view key : {"/garbage", "/cut", "/trailing", "/empty", "/bad"})
        EXPECT_EQ(embedded_content_get(owned->table, key), std::nullopt) << key;
    EXPECT_EQ(embedded_content_get(owned->table, "/bad.html"), test::bytes_of("<!doctype html>ok"));

    zf::HttpResponse response = serve_embedded_request(owned->table, at("/bad"), kOrigin);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(text_of(response.body), "<!doctype html>ok");
    // No "/index.html" that decodes: even the page cannot be produced.
    EXPECT_EQ(serve_embedded_request(owned->table, at("/garbage"), kOrigin).status, 500);
}

}  // namespace
}  // namespace zuno
