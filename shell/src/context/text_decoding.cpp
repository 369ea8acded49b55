/*
 * Turns bytes into text: percent escapes into bytes, UTF-8 into repaired UTF-8 or UTF-16, and text
 * into a quoted literal. Both UTF-8 conversions walk their input through for_each_sequence, which
 * takes one piece at a time from next_sequence, so they agree on where each replacement falls.
 * percent_decode works on bytes alone, and its result may be ill-formed UTF-8. The functions keep
 * no state between calls.
 */
#include "text_decoding.h"

#include <cstdio>
#include <optional>

namespace zuno {
namespace {

std::optional<int> hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The second byte has a range of its own because it alone rules out overlong forms, surrogates (ED
// A0 and up) and values above U+10FFFF (F4 90 and up). Later continuation bytes are always 80 to
// BF.
struct SequenceRule {
    int continuation_bytes;  // 0: the lead byte is not valid at all
    unsigned char second_min, second_max;
};

// Which bytes may follow a lead byte (Unicode's table of well-formed UTF-8 sequences).
SequenceRule rule_for(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

// The sequence that starts at `at`: its length, and its code point when it is well-formed.
// An ill-formed one is the maximal subpart: it ends before the first byte that cannot follow.
struct Sequence {
    std::size_t length;
    std::optional<char32_t> code;
};

// `at` must be inside `bytes`. The length is at least 1 even for an ill-formed piece, which is
// what keeps for_each_sequence moving forward.
Sequence next_sequence(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80) return {1, lead};
    const SequenceRule rule = rule_for(lead);
    if (rule.continuation_bytes == 0) return {1, std::nullopt};
    // Keeps the payload bits of the lead: five, four or three for one, two or three continuation
    // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    char32_t code = lead & (0x3F >> rule.continuation_bytes);
    unsigned char min = rule.second_min, max = rule.second_max;
    std::size_t end = at + 1;
    for (int k = 0; k < rule.continuation_bytes; ++k, ++end) {
        if (end >= bytes.size()) return {end - at, std::nullopt};
        const auto next = static_cast<unsigned char>(bytes[end]);
        // The offending byte is left out of the length, so it is read again as a possible lead: E2
        // 41 gives one replacement and then "A".
        if (next < min || next > max) return {end - at, std::nullopt};
        code = (code << 6) | (next & 0x3F);
        min = 0x80;
        max = 0xBF;
    }
    return {end - at, code};
}

// Calls `on_sequence(sequence, at)` for each sequence of `bytes` in order.
template <class OnSequence>
void for_each_sequence(std::string_view bytes, OnSequence on_sequence) {
    for (std::size_t at = 0; at < bytes.size();) {
        const Sequence sequence = next_sequence(bytes, at);
        on_sequence(sequence, at);
        at += sequence.length;
    }
}

}  // namespace

std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            auto high = hex_value(text[i + 1]);
            auto low = hex_value(text[i + 2]);
            if (high && low) {
                // The decoded byte is not scanned again, so "%2541" becomes "%41" and not "A".
                out.push_back(static_cast<char>(*high * 16 + *low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for_each_sequence(bytes, [&](const Sequence& sequence, std::size_t at) {
        out.append(sequence.code ? bytes.substr(at, sequence.length) : kReplacement);
    });
    return out;
}

std::u16string utf16_from_utf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for_each_sequence(text, [&](const Sequence& sequence, std::size_t) {
        char32_t code = sequence.code.value_or(U'\uFFFD');
        if (code < 0x10000) {
            out.push_back(static_cast<char16_t>(code));
            return;
        }
        // Above U+FFFF the value is split into a surrogate pair: U+1F600 leaves 0xF600, which
        // gives D83D and DE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    });
    return out;
}

// Built in place: a chain of string sums here made gcc warn of overlapping copies (-Wrestrict)
// that cannot happen.
std::string quoted_escaped(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned control = 0x100;  // none
        // C1 controls take two bytes in UTF-8, C2 and then 80 to 9F, and the second byte equals
        // the code point: C2 85 is U+0085.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) control = next;
        } else if (c < 0x20 || c == 0x7F) {
            control = c;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\0') {
            // The named escapes come before the general one because these characters also set
            // `control` above.
            out += "\\0";
        } else if (control != 0x100) {
            char escape[10];
            std::snprintf(escape, sizeof escape, "\\u{%x}", control);
            out += escape;
            // A C1 control used two input bytes; without this step its second byte would be copied
            // out alone.
            if (control >= 0x80) ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

}  // namespace zuno
