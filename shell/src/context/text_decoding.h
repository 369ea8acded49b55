#pragma once
// Decoding of request paths and served pages into text.

#include <string>
#include <string_view>

namespace zuno {

// Replaces every "%XX" (two hex digits) by its byte; a "%" not followed by two hex digits
// stays as it is.
std::string percent_decode(std::string_view text);

// The bytes as UTF-8, each maximal invalid subsequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

}  // namespace zuno
