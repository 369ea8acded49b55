#pragma once
// Recognising a file's format from its first bytes, after the byte-pattern tables of the
// WHATWG MIME Sniffing standard for HTML, images, audio and video, fonts and archives.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zuno {

// The MIME type whose signature the bytes start with, or nothing when none matches (text
// and unknown formats alike).
std::optional<std::string_view> sniff_mime_type(std::span<const std::uint8_t> bytes);

}  // namespace zuno
