#include "text_decoding.h"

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

}  // namespace

std::string percent_decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            auto high = hex_value(text[i + 1]);
            auto low = hex_value(text[i + 2]);
            if (high && low) {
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
    std::size_t i = 0;
    while (i < bytes.size()) {
        auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out.push_back(bytes[i++]);
            continue;
        }
        SequenceRule rule = rule_for(lead);
        std::size_t end = i + 1;
        unsigned char min = rule.second_min, max = rule.second_max;
        bool complete = rule.continuation_bytes > 0;
        for (int k = 0; complete && k < rule.continuation_bytes; ++k, ++end) {
            if (end >= bytes.size()) {
                complete = false;
                break;
            }
            auto next = static_cast<unsigned char>(bytes[end]);
            if (next < min || next > max) {
                complete = false;
                break;
            }
            min = 0x80;
            max = 0xBF;
        }
        if (complete) {
            out.append(bytes.substr(i, end - i));
        } else {
            out.append(kReplacement);  // the offending byte, if any, starts the next round
        }
        i = end;
    }
    return out;
}

}  // namespace zuno
