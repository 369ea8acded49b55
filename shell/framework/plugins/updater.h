#pragma once
// The self-update service: asks the release endpoint for a newer version, downloads the
// package, checks its minisign signature against the trusted key and installs it.
//
// The manifest is not signed, so the signature names what it signs: its trusted comment must be
// "<package name> <version> <platform>", e.g. "zuno-club 0.3.2 linux-x86_64", with the version
// exactly as the manifest offers it. An old package, or one for another platform, cannot be
// passed off as the offered release.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <asio/awaitable.hpp>

#include "core/result.h"
#include "core/semver.h"
#include "minisign.h"
#include "update_http.h"
#include "update_manifest.h"

namespace zf {

// What bounds the updater's requests: each connection's set-up and stall limits, an overall
// deadline for the manifest (a few kilobytes), and for the package, whose size the release
// decides, a floor on its average rate. Each has a largest size, so that a reply which never
// ends fails too. A check ends within the deadline for each endpoint; a package of S bytes
// arrives, or the download fails, within the longer of connect + stall and
// min(S, package_max_size) / package_min_rate seconds.
struct UpdateLimits {
    std::chrono::seconds connect = HttpTimeouts{}.connect;
    std::chrono::seconds stall = HttpTimeouts{}.stall;
    std::chrono::seconds manifest_deadline{120};
    std::uint64_t package_min_rate = std::uint64_t{32} * 1024;  // bytes a second
    std::uint64_t manifest_max_size = std::uint64_t{1} << 20;
    std::uint64_t package_max_size = std::uint64_t{128} << 20;

    HttpTimeouts for_manifest() const { return {connect, stall, manifest_deadline, 0}; }
    HttpTimeouts for_package() const { return {connect, stall, std::nullopt, package_min_rate}; }
};

struct UpdaterConfig {
    std::vector<std::string> endpoints;  // HTTPS addresses of the manifest, tried in order
    MinisignPublicKey public_key;
    std::string package_name;
    SemVer current_version;
    std::string user_agent;
    std::string extra_certificate_authorities;  // PEM, trusted besides the system's
    std::filesystem::path executable;           // what an install replaces; empty: not known
    UpdateLimits limits;
};

// The trusted comment that a package's signature must carry.
std::string signed_package_comment(std::string_view package_name, std::string_view version);

class Updater {
  public:
    explicit Updater(UpdaterConfig config) : config_(std::move(config)) {}

    // The newer version the first answering endpoint offers, or nullopt when there is none.
    // The request runs on a thread of its own; the caller's task waits without holding a worker.
    asio::awaitable<Expected<std::optional<Update>>> check() const;
    // How long check() takes at most.
    std::chrono::seconds check_time_limit() const;

    // The package's bytes. `on_chunk` runs per received chunk, `on_finish` once the package's
    // body has been read to its end; both on the request's own thread.
    asio::awaitable<Expected<std::vector<std::uint8_t>>> download(
        const Update& update, ChunkCallback on_chunk, std::function<void()> on_finish) const;

    // The signature is the trusted key's, over these bytes, and names this package and version.
    Status verify(std::span<const std::uint8_t> package, const Update& update) const;

    // Puts the verified package in the place of the running program (passive: nothing is shown).
    Status install(std::vector<std::uint8_t> package) const;

    // Removes what installs of a copy that ended during one left half-written beside the program.
    // Only while this copy is the one that runs.
    void remove_unfinished_installs() const;

  private:
    UpdaterConfig config_;
};

}  // namespace zf
