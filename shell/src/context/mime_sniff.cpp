/*
 * Names a format from a body's first bytes. HTML tags are tried first, then a table of fixed
 * signatures, and last the MP4 box, whose brands have to be searched for. A body that fits none of
 * them, such as a script or style sheet, gets no type, and content_type_for then goes by the
 * extension.
 */
#include "mime_sniff.h"

#include <array>

namespace zuno {
namespace {

using namespace std::string_view_literals;

// A row of the standard's tables. A mask byte of 0x00 lets any byte pass there.
struct Signature {
    // Must be zero wherever the mask is zero, because the masked byte is compared with it.
    std::string_view pattern;
    // When present, it must be as long as the pattern, since both are read with the same index.
    std::string_view mask;  // empty: every byte must be equal
    std::string_view type;
};

// Compares four bytes, skips the four of the chunk size and compares four more, as in "RIFF",
// size, "AVI ".
constexpr std::string_view kRiffMask = "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv;

// The first matching row wins. Patterns holding a zero byte need the sv suffix or an explicit
// length, because a view made from a plain literal ends at the first zero. The font row with 34
// skipped bytes looks only at "LP" in bytes 34 and 35.
constexpr std::array kBinarySignatures{
    // images
    Signature{"\x00\x00\x01\x00"sv, {}, "image/x-icon"},
    Signature{"\x00\x00\x02\x00"sv, {}, "image/x-icon"},
    Signature{"BM", {}, "image/bmp"},
    Signature{"GIF87a", {}, "image/gif"},
    Signature{"GIF89a", {}, "image/gif"},
    Signature{"RIFF\x00\x00\x00\x00WEBPVP"sv,
              "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"sv, "image/webp"},
    Signature{"\x89PNG\r\n\x1A\n", {}, "image/png"},
    Signature{"\xFF\xD8\xFF", {}, "image/jpeg"},
    // audio and video
    Signature{"FORM\0\0\0\0AIFF"sv, kRiffMask, "audio/aiff"},
    Signature{"ID3", {}, "audio/mpeg"},
    Signature{"OggS\x00"sv, {}, "application/ogg"},
    Signature{"MThd\x00\x00\x00\x06"sv, {}, "audio/midi"},
    Signature{"RIFF\0\0\0\0AVI "sv, kRiffMask, "video/avi"},
    Signature{"RIFF\x00\x00\x00\x00WAVE"sv, kRiffMask, "audio/wave"},
    // fonts
    Signature{
        std::string_view("\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0LP",
                         36),
        std::string_view(
            "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xFF\xFF", 36),
        "application/vnd.ms-fontobject"},
    Signature{"\x00\x01\x00\x00"sv, {}, "font/ttf"},
    Signature{"OTTO", {}, "font/otf"},
    Signature{"ttcf", {}, "font/collection"},
    Signature{"wOFF", {}, "font/woff"},
    Signature{"wOF2", {}, "font/woff2"},
    // archives
    Signature{"\x1F\x8B\x08", {}, "application/x-gzip"},
    Signature{"PK\x03\x04", {}, "application/zip"},
    Signature{"Rar \x1A\x07\x00"sv, {}, "application/x-rar-compressed"},
};

// HTML is recognised after leading white space, without regard to letter case, and only
// when the tag ends there (a space or ">" follows).
constexpr std::array<std::string_view, 17> kHtmlTags{"<!DOCTYPE HTML",
                                                     "<HTML",
                                                     "<HEAD",
                                                     "<SCRIPT",
                                                     "<IFRAME",
                                                     "<H1",
                                                     "<DIV",
                                                     "<FONT",
                                                     "<TABLE",
                                                     "<A",
                                                     "<STYLE",
                                                     "<TITLE",
                                                     "<B",
                                                     "<BODY",
                                                     "<BR",
                                                     "<P",
                                                     "<!--"};

bool matches(std::span<const std::uint8_t> bytes, const Signature& s) {
    // A body shorter than the pattern cannot match, and this check keeps the loop inside the body.
    if (bytes.size() < s.pattern.size()) return false;
    for (std::size_t i = 0; i < s.pattern.size(); ++i) {
        auto mask = s.mask.empty() ? 0xFF : static_cast<unsigned char>(s.mask[i]);
        // With a mask of 0x00 both sides are 0 whatever the byte is; with 0xFF the byte itself
        // must be equal.
        if ((bytes[i] & mask) != static_cast<unsigned char>(s.pattern[i])) return false;
    }
    return true;
}

constexpr bool is_whitespace(std::uint8_t b) {
    return b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0x20;
}

// Changes only ASCII letters, so "!" and "-" in the tags compare as they are. The tags in
// kHtmlTags must be written in upper case.
std::uint8_t ascii_upper(std::uint8_t b) {
    return b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b;
}

bool starts_with_html_tag(std::span<const std::uint8_t> bytes) {
    std::size_t start = 0;
    while (start < bytes.size() && is_whitespace(bytes[start])) ++start;
    auto rest = bytes.subspan(start);
    for (std::string_view tag : kHtmlTags) {
        // The body needs one byte more than the tag, because the byte after it is read below.
        if (rest.size() <= tag.size()) continue;
        bool equal = true;
        for (std::size_t i = 0; equal && i < tag.size(); ++i)
            equal = ascii_upper(rest[i]) == static_cast<unsigned char>(tag[i]);
        // "<br>" fails as "<B", because "R" follows, and the loop goes on until "<BR" followed by
        // ">" matches.
        if (equal && (rest[tag.size()] == ' ' || rest[tag.size()] == '>')) return true;
    }
    return false;
}

std::uint32_t big_endian_32(std::span<const std::uint8_t> b) {
    // Each byte that is shifted is widened first, so the top one cannot overflow a signed int. The
    // bytes 00 00 00 18 give 24.
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// The caller must pass at least three bytes; the fourth character of the brand is not looked at,
// so "mp41" and "mp42" both pass.
bool is_mp4_brand(std::span<const std::uint8_t> b) {
    return b[0] == 'm' && b[1] == 'p' && b[2] == '4';
}

// An ISO media "ftyp" box that names an "mp4" brand, major or compatible.
bool is_mp4(std::span<const std::uint8_t> bytes) {
    // Twelve bytes hold the box size, "ftyp" and the major brand, which are read without further
    // checks.
    if (bytes.size() < 12) return false;
    std::uint32_t box_size = big_endian_32(bytes);
    // The whole box must lie within the body, which keeps the brand loop below in bounds.
    if (bytes.size() < box_size || box_size % 4 != 0) return false;
    if (!matches(bytes.subspan(4), Signature{"ftyp", {}, {}})) return false;
    if (is_mp4_brand(bytes.subspan(8))) return true;
    // Compatible brands start at 16, after the minor version in bytes 12 to 15. A box of 24 bytes
    // has them at 16 and 20.
    for (std::size_t at = 16; at + 3 <= box_size; at += 4)
        if (is_mp4_brand(bytes.subspan(at))) return true;
    return false;
}

}  // namespace

std::optional<std::string_view> sniff_mime_type(std::span<const std::uint8_t> bytes) {
    // The tag test skips leading white space, whereas the signatures must match from the very
    // first byte.
    if (starts_with_html_tag(bytes)) return "text/html";
    for (const Signature& s : kBinarySignatures)
        if (matches(bytes, s)) return s.type;
    if (is_mp4(bytes)) return "video/mp4";
    return std::nullopt;
}

}  // namespace zuno
