#pragma once
// The self-update service: asks the release endpoint for a newer version, downloads the
// package, checks its minisign signature against the trusted key and installs it.

#include <cstdint>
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

struct UpdaterConfig {
    std::vector<std::string> endpoints;  // HTTPS addresses of the manifest, tried in order
    MinisignPublicKey public_key;
    SemVer current_version;
    std::string user_agent;
    std::string ca_file;  // empty: the system's trusted authorities
};

class Updater {
  public:
    explicit Updater(UpdaterConfig config) : config_(std::move(config)) {}

    // The newer version the first answering endpoint offers, or nullopt when there is none.
    // The request runs on a thread of its own; the caller's task waits without holding a worker.
    asio::awaitable<Expected<std::optional<Update>>> check() const;

    // The package's bytes. `on_chunk` runs per received chunk, `on_finish` once the package's
    // body has been read to its end; both on the request's own thread.
    asio::awaitable<Expected<std::vector<std::uint8_t>>> download(
        const Update& update, ChunkCallback on_chunk, std::function<void()> on_finish) const;

    Status verify(std::span<const std::uint8_t> package, const Update& update) const;

    // This build installs on no platform: the package is checked but never run, so a verified
    // update ends here with an error.
    Status install(std::vector<std::uint8_t> package) const;

  private:
    UpdaterConfig config_;
};

}  // namespace zf
