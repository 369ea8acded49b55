#pragma once
// The Content-Type of a served file.

#include <cstdint>
#include <span>
#include <string_view>

namespace zuno {

// From the body's first bytes where they name a known format, else (and always for ".svg")
// from the requested path's extension.
std::string_view content_type_for(std::string_view requested_path,
                                  std::span<const std::uint8_t> body);

}  // namespace zuno
