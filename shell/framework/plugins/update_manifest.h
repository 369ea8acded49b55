#pragma once
// The release endpoint's manifest, a JSON object:
//
//   {
//     "version": "0.4.0",                      semantic version of the offered release
//     "notes": "...", "pub_date": "...",       optional, for people; not read here
//     "platforms": {
//       "linux-x86_64":   {"url": "https://...", "signature": "..."},
//       "windows-x86_64": {"url": "https://...", "signature": "..."}
//     }
//   }
//
// "url" is the package's HTTPS address; "signature" is the package's .minisig file, Base64-encoded.
// A manifest need not list every platform, but one that offers a newer version must list ours.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/semver.h"

namespace zf {

struct Update {
    std::string version;  // as the manifest writes it
    std::string url;
    std::string signature;
    std::map<std::string, std::string> headers;  // sent with the download
};

// The offered update for `platform` when its version is newer than `current`; nullopt when not.
Expected<std::optional<Update>> read_update_manifest(std::string_view json, const SemVer& current,
                                                     std::string_view platform);

// Semantic-version precedence: negative, zero or positive as `a` is older, equal or newer.
int compare_versions(const SemVer& a, const SemVer& b);

}  // namespace zf
