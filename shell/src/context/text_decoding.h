#pragma once
// Bytes into text, by one policy for bytes that are not well-formed UTF-8: each maximal subpart
// of an ill-formed sequence becomes one U+FFFD (the Unicode and WHATWG "maximal subpart" rule).
// So E0 80 80 is three replacements: E0 cannot be followed by 80, and a lone 80 starts nothing.

#include <string>
#include <string_view>

namespace zuno {

// Replaces every "%XX" (two hex digits) by its byte; a "%" not followed by two hex digits
// stays as it is.
std::string percent_decode(std::string_view text);

// The bytes as UTF-8, well-formed sequences kept and the rest replaced by the policy above.
std::string utf8_lossy(std::string_view bytes);

// The same text in UTF-16, decoded by the policy above.
std::u16string utf16_from_utf8(std::string_view text);

// A double-quoted string with quotes, backslashes and control characters (C0, DEL, C1)
// written as backslash escapes: \t \r \n \0, the others as \u{hex}.
std::string quoted_escaped(std::string_view text);

}  // namespace zuno
