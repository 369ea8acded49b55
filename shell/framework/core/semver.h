#pragma once
// Semantic versions (major.minor.patch with optional pre-release and build parts).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zf {

struct SemVer {
    std::uint64_t major = 0, minor = 0, patch = 0;
    std::string pre_release;  // empty when absent
    std::string build;        // empty when absent

    std::string to_string() const;
    friend bool operator==(const SemVer&, const SemVer&) = default;
};

// Parses "MAJOR.MINOR.PATCH[-PRE][+BUILD]"; leading zeros and empty identifiers are rejected.
std::optional<SemVer> parse_semver(std::string_view text);

}  // namespace zf
