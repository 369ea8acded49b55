#pragma once
// The program's compiled-in identity and settings. Nothing here is read from outside.

#include <string_view>

namespace zuno::config {

inline constexpr std::string_view kProductName = "ZUNO Club";
inline constexpr std::string_view kVersion = "0.3.1";
inline constexpr std::string_view kIdentifier = "club.zuno.console";

inline constexpr std::string_view kPackageName = "zuno-club";
inline constexpr std::string_view kAuthors = "ZUNO Team";
inline constexpr std::string_view kDescription = "ZUNO Club Desktop Application";

inline constexpr std::string_view kMainWindowTitle = "ZUNO Club";
inline constexpr double kMainWindowWidth = 1200;
inline constexpr double kMainWindowHeight = 800;

// Build-time only: the console's development server, and where its built files are taken from.
inline constexpr std::string_view kDevUrl = "http://localhost:5173/";
inline constexpr std::string_view kFrontendDist = "../dist";
inline constexpr std::string_view kBundleIcon = "icons/icon.ico";

inline constexpr std::string_view kUpdatePath = "/club/latest.json";
inline constexpr std::string_view kUpdateInstallMode = "passive";

// Chosen when the program is built (see config/CMakeLists.txt).
std::string_view release_server();      // e.g. "https://releases.zuno.club"
std::string_view updater_public_key();  // minisign public key file, Base64-encoded
// PEM certificates the updater trusts besides the system's; empty except in test builds.
std::string_view updater_extra_certificate_authorities();

}  // namespace zuno::config
