/*
 * Checks three decoders against tables of input and expected output. percent_decode turns escapes
 * into raw bytes and does not care whether they form valid UTF-8. utf8_lossy and utf16_from_utf8
 * take such bytes and put U+FFFD in place of what is invalid, and both must split a bad sequence
 * into the same number of replacements.
 */
#include <gtest/gtest.h>

#include <string>

#include "context/text_decoding.h"

namespace zuno {
namespace {

using namespace std::string_literals;

const std::string kFFFD = "\xEF\xBF\xBD";

// A percent sign without two hex digits after it stays as it is, and decoding goes on with the
// next character: in "%%41" the first sign is kept and "%41" becomes "A".
TEST(PercentDecode, DecodesOnlyWholeEscapes) {
    // The expected "\0x" needs the s suffix, since a plain literal would end at the NUL and give
    // an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"a%20b", "a b"}, {"%2F%2f", "//"},       {"%41%4a%4A", "AJJ"}, {"%", "%"},
        {"%4", "%4"},     {"%g1", "%g1"},         {"%%41", "%A"},       {"100%", "100%"},
        {"%00x", "\0x"s}, {"%C3%A9", "\xC3\xA9"}, {"%FF", "\xFF"},      {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(percent_decode(in), out) << in;
}

// E2 82 is a valid start of a longer sequence, so it gives one replacement. E0 cannot be followed
// by 80, so in E0 80 AF each byte is replaced by itself, giving three.
TEST(Utf8Lossy, ReplacesEachMaximalInvalidPart) {
    // Some literals are split in two because a hex escape takes every hex digit that follows:
    // "\x80b" would be read as one escape.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9 \xF0\x9F\x8E\xAE \xE2\x82\xAC", "caf\xC3\xA9 \xF0\x9F\x8E\xAE \xE2\x82\xAC"},
        {"\xFF", kFFFD},
        {"a\x80"
         "b",
         "a" + kFFFD + "b"},
        {"\xC3", kFFFD},  // cut short at the end
        {"\xC3"
         "A",
         kFFFD + "A"},        // the next byte is kept
        {"\xE2\x82", kFFFD},  // one replacement for a cut sequence
        {"\xE2\x82"
         "A",
         kFFFD + "A"},
        {"\xF0\x9F\x8E", kFFFD},
        {"\xC0\xAF", kFFFD + kFFFD},  // overlong forms
        {"\xE0\x80\xAF", kFFFD + kFFFD + kFFFD},
        {"\xED\xA0\x80", kFFFD + kFFFD + kFFFD},              // a surrogate
        {"\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},  // above U+10FFFF
        {"\xF5\x80", kFFFD + kFFFD},
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"\0"s, "\0"s},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(utf8_lossy(in), out) << testing::PrintToString(in);
}

TEST(Utf16FromUtf8, DecodesByTheSamePolicy) {
    // The results are UTF-16 code units, so U+1F3AE is expected as the pair D83C DFAE.
    const std::pair<std::string, std::u16string> cases[] = {
        {"caf\xC3\xA9 \xF0\x9F\x8E\xAE", u"caf\u00E9 \U0001F3AE"},
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},  // overlong: each byte its own part
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xE2\x82"
         "A",
         u"\uFFFDA"},  // one replacement for a cut sequence, the next byte kept
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"", u""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(utf16_from_utf8(in), out) << testing::PrintToString(in);
}

}  // namespace
}  // namespace zuno
