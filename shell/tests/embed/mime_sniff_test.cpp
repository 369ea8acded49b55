// Content types: signatures of the sniffing standard, and the extension table behind them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "context/content_type.h"
#include "context/mime_sniff.h"

namespace zuno {
namespace {

using namespace std::string_literals;

// A view without a copy, so the string must outlive it. The length comes from size(), so zero
// bytes inside the string count as data.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The start of a body and the type its bytes alone must give; nullopt means that they name no
// format.
struct SniffCase {
    std::string start;
    std::optional<std::string_view> type;
};

// Most signatures stand beside a near miss that must give nothing, such as a wrong version digit,
// a missing last byte or a marker one place too early ("LP" after 33 bytes, not 34). When adding a
// signature, add its near miss too.
TEST(SniffMimeType, SignatureTable) {
    // Literals with zero bytes carry the s suffix, since a plain literal would end at the first
    // zero. The mp4 rows are split after the size because the "f" of "ftyp" would otherwise be
    // read as one more hex digit. There 0x18 is 24 bytes: size, "ftyp", brand and version at 4
    // each, and two compatible brands of 4.
    const SniffCase cases[] = {
        // HTML: after white space, any letter case, the tag ended by a space or ">"
        {"<!DOCTYPE html>", "text/html"},
        {"<!doctype HTML >", "text/html"},
        {" \t\r\n\f<html lang=en>", "text/html"},
        {"<HeAd>", "text/html"},
        {"<script>", "text/html"},
        {"<p>", "text/html"},
        {"<b ", "text/html"},
        {"<!-- note -->", "text/html"},
        {"<br/>", std::nullopt},
        {"<html", std::nullopt},  // nothing after the tag
        {"<htmlx>", std::nullopt},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\">", std::nullopt},
        {"\xEF\xBB\xBF<html>", std::nullopt},  // a byte-order mark is no white space
        {"x<html>", std::nullopt},
        // images
        {"\x89PNG\r\n\x1A\n\0\0"s, "image/png"},
        {"\x89PNG\r\n\x1A", std::nullopt},
        {"GIF89a...", "image/gif"},
        {"GIF87a", "image/gif"},
        {"GIF88a", std::nullopt},
        {"\xFF\xD8\xFF\xE0", "image/jpeg"},
        {"BM....", "image/bmp"},
        {"\0\0\1\0\1\0"s, "image/x-icon"},
        {"\0\0\2\0"s, "image/x-icon"},
        {"RIFF\x10\x20\x30\x40WEBPVP8 ", "image/webp"},
        {"RIFF\x10\x20\x30\x40WEBPXX", std::nullopt},
        // audio and video
        {"RIFF\1\2\3\4WAVEfmt ", "audio/wave"},
        {"RIFF\1\2\3\4AVI LIST", "video/avi"},
        {"FORM\1\2\3\4AIFF", "audio/aiff"},
        {"ID3\3\0", "audio/mpeg"},
        {"OggS\0\2"s, "application/ogg"},
        {"MThd\0\0\0\6\0\1"s, "audio/midi"},
        {"\0\0\0\x18"
         "ftypmp42\0\0\0\0isommp41"s,
         "video/mp4"},
        {"\0\0\0\x18"
         "ftypisom\0\0\0\0isommp41"s,
         "video/mp4"},  // a compatible brand
        {"\0\0\0\x18"
         "ftypisom\0\0\0\0isomavc1"s,
         std::nullopt},
        {"\0\0\0\x19"
         "ftypmp42\0\0\0\0isommp41x"s,
         std::nullopt},  // size not a multiple of 4
        {"\0\0\0\x40"
         "ftypmp42\0\0\0\0"s,
         std::nullopt},  // box longer than the data
        // fonts
        {"wOF2\0\1"s, "font/woff2"},
        {"wOFF", "font/woff"},
        {"\0\1\0\0\0\x10"s, "font/ttf"},
        {"OTTO", "font/otf"},
        {"ttcf", "font/collection"},
        {std::string(34, 'z') + "LP", "application/vnd.ms-fontobject"},
        {std::string(33, 'z') + "LP", std::nullopt},
        // archives
        {"\x1F\x8B\x08\0"s, "application/x-gzip"},
        {"PK\3\4", "application/zip"},
        {"PK\5\6", std::nullopt},
        {"Rar \x1A\x07\0"s, "application/x-rar-compressed"},
        // text and the unknown
        {"", std::nullopt},
        {"export const a = 1;", std::nullopt},
        {"{\"a\":1}", std::nullopt},
        {"\x01\x02\x03", std::nullopt},
    };
    // A failing row does not stop the others, and PrintToString makes the unprintable bytes of its
    // start readable in the message.
    for (const SniffCase& c : cases)
        EXPECT_EQ(sniff_mime_type(bytes(c.start)), c.type) << testing::PrintToString(c.start);
}

// The type is not optional here: in contrast to the sniffer, content_type_for() has an answer for
// every row, even for an empty body or a path without an extension.
struct TypeCase {
    std::string path;
    std::string body;
    std::string_view type;
};

TEST(ContentTypeFor, BytesThenExtension) {
    // The first block has bodies that name no format, so the extension decides. It is matched by
    // case, and an unknown or absent one falls back to text/html, as "a.map" and "a.JS" show. An
    // icon tells the two sources apart: its bytes give image/x-icon, its extension alone
    // image/vnd.microsoft.icon. For ".svg" the body is not asked, so even PNG bytes keep
    // image/svg+xml.
    const TypeCase cases[] = {
        {"a.js", "export{}", "text/javascript"},
        {"a.mjs", "", "text/javascript"},
        {"a.css", "", "text/css"},
        {"a.less", "", "text/css"},
        {"a.sass", "", "text/css"},
        {"a.styl", "", "text/css"},
        {"a.html", "plain words", "text/html"},
        {"a.json", "{}", "application/json"},
        {"a.jsonld", "{}", "application/ld+json"},
        {"a.csv", "a,b", "text/csv"},
        {"a.ico", "not an icon", "image/vnd.microsoft.icon"},
        {"a.svg", "<svg/>", "image/svg+xml"},
        {"a.mp4", "", "video/mp4"},
        {"a.rtf", "{\\rtf1", "application/rtf"},
        {"a.bin", "\x01", "application/octet-stream"},
        {"a.txt", "text", "text/plain"},
        {"a.map", "{}", "text/html"},
        {"a.JS", "", "text/html"},
        {"noextension", "", "text/html"},
        {"a.", "", "text/html"},
        {"v1.2/a", "", "text/html"},
        // the body wins where it names a format, whatever the extension
        {"a.js", "<html>", "text/html"},
        {"stations", "<!DOCTYPE html>", "text/html"},
        {"a.ico", "\0\0\1\0"s, "image/x-icon"},
        {"logo.txt", "\x89PNG\r\n\x1A\n", "image/png"},
        // except for ".svg"
        {"a.svg", "<html>", "image/svg+xml"},
        {"a.svg", "\x89PNG\r\n\x1A\n", "image/svg+xml"},
    };
    for (const TypeCase& c : cases)
        EXPECT_EQ(content_type_for(c.path, bytes(c.body)), c.type) << c.path;
}

}  // namespace
}  // namespace zuno
