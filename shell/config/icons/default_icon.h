#pragma once
// The program's logo as the default window and tray icon: 32 x 32 pixels, 8 bits per channel
// in the order red, green, blue, alpha, rows from top to bottom. The bytes stay in the
// program's read-only data; make_icons.py draws them.

#include <cstddef>
#include <cstdint>
#include <span>

namespace zuno::config {

inline constexpr std::uint32_t kDefaultIconSide = 32;
inline constexpr std::size_t kDefaultIconBytes = kDefaultIconSide * kDefaultIconSide * 4;

std::span<const std::uint8_t, kDefaultIconBytes> default_icon_rgba();

}  // namespace zuno::config
