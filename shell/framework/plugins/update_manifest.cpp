/*
 * Decides whether a release manifest offers something newer than the running version and, if so,
 * returns where the package is and how it is signed. read_update_manifest parses the text, ranks
 * the versions with compare_versions and only then looks up the platform's entry. text_field
 * reports a missing field by throwing, which read_update_manifest turns into an Error.
 */
#include "update_manifest.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

namespace zf {
namespace {

// The parts are views into `text`, so its characters must outlive them. "rc.1" gives "rc" and "1";
// a text without a dot gives itself as the one part.
std::vector<std::string_view> split_dots(std::string_view text) {
    std::vector<std::string_view> parts;
    while (true) {
        auto dot = text.find('.');
        parts.push_back(text.substr(0, dot));
        if (dot == std::string_view::npos) return parts;
        text.remove_prefix(dot + 1);
    }
}

bool is_numeric(std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Pre-release identifiers: numbers compare as numbers and rank below words.
int compare_pre_release(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty())
        return a.empty() - b.empty();  // a release outranks its pre-releases
    auto as = split_dots(a), bs = split_dots(b);
    for (std::size_t i = 0; i < std::min(as.size(), bs.size()); ++i) {
        bool an = is_numeric(as[i]), bn = is_numeric(bs[i]);
        if (an != bn) return an ? -1 : 1;
        // Numbers are compared as digit strings, so that none is too long for an integer type:
        // more digits means larger, which puts 9 before 10. This holds as long as they carry no
        // leading zeros.
        if (an && as[i].size() != bs[i].size()) return as[i].size() < bs[i].size() ? -1 : 1;
        if (int c = as[i].compare(bs[i]); c != 0) return c < 0 ? -1 : 1;
    }
    // All shared parts are equal here, so the longer list is newer: "rc" ranks below "rc.1".
    return as.size() == bs.size() ? 0 : (as.size() < bs.size() ? -1 : 1);
}

std::string text_field(const nlohmann::json& object, const char* key, std::string_view where) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        throw std::runtime_error("the update manifest's " + std::string(where) + " has no text \"" +
                                 key + "\"");
    return found->get<std::string>();
}

}  // namespace

int compare_versions(const SemVer& a, const SemVer& b) {
    for (auto [x, y] : {std::pair{a.major, b.major}, {a.minor, b.minor}, {a.patch, b.patch}})
        if (x != y) return x < y ? -1 : 1;
    return compare_pre_release(a.pre_release, b.pre_release);
}

Expected<std::optional<Update>> read_update_manifest(std::string_view json, const SemVer& current,
                                                     std::string_view platform) {
    auto manifest = nlohmann::json::parse(json, nullptr, false);
    if (!manifest.is_object())
        return Error{"the update manifest is not a JSON object", ErrorKind::invalid_argument};
    try {
        std::string version = text_field(manifest, "version", "top level");
        auto offered = parse_semver(version);
        if (!offered)
            return Error{"the update manifest's version is not a semantic version",
                         ErrorKind::invalid_argument};
        // Returning before the platform lookup keeps a manifest that offers nothing newer from
        // failing because it lacks this platform.
        if (compare_versions(*offered, current) <= 0) return std::optional<Update>{};

        auto platforms = manifest.find("platforms");
        if (platforms == manifest.end() || !platforms->is_object() ||
            !platforms->contains(platform) || !(*platforms)[platform].is_object())
            return Error{"the update manifest offers nothing for " + std::string(platform),
                         ErrorKind::not_found};
        auto& entry = (*platforms)[platform];
        std::string where = "entry for " + std::string(platform);
        return std::optional<Update>{Update{std::move(version),
                                            text_field(entry, "url", where),
                                            text_field(entry, "signature", where),
                                            {}}};
    } catch (const std::runtime_error& e) {
        return Error{e.what(), ErrorKind::invalid_argument};
    }
}

}  // namespace zf
