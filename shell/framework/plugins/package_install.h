#pragma once
// How this platform installs an update package. One implementation file per platform
// (package_install_linux.cpp).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "core/result.h"

namespace zf {

// The manifest's name for this platform's packages, e.g. "linux-x86_64".
std::string_view package_platform();

// Installs `package` over the program whose executable file is `executable`, without asking.
// On Linux the package is the new executable file itself: it is written to a new file in the
// executable's folder and renamed over it, so the executable is either the old file, byte for
// byte, or the whole new one. A failure leaves no new file behind.
Status install_package(const std::filesystem::path& executable,
                       std::span<const std::uint8_t> package);

// Removes the new files that installs over `executable` left half-written when the program ended
// during one. Only for a start that no other copy of the program runs beside, which could be
// writing one; what cannot be removed stays.
void remove_unfinished_packages(const std::filesystem::path& executable);

}  // namespace zf
