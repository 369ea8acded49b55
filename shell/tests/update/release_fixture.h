#pragma once
// What the update tests stand on: a minisign key pair made for the test with Debian's minisign
// tool, and a local HTTPS release server with a certificate authority of its own.

#include <cstdint>
#include <string>
#include <vector>

namespace zuno::testing {

// A fresh folder below the system's temporary folder, removed with the object.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);
std::string base64(const std::string& bytes);
// The trusted comment a release's signature carries.
std::string release_comment(const std::string& version);

class SigningKey {
  public:
    SigningKey();
    // The public key file, Base64-encoded, as the updater's settings hold it.
    const std::string& public_key() const { return public_key_; }
    // The .minisig file for `content` with this trusted comment; `legacy` signs the data itself,
    // not its hash.
    std::string signature_file(const std::string& content, const std::string& trusted_comment,
                               bool legacy = false) const;

  private:
    TempFolder folder_;
    std::string public_key_;
};

class ReleaseServer {
  public:
    ReleaseServer();
    ~ReleaseServer();
    // The file answers GET /name (and the other forms release_server.py tells of).
    void put(const std::string& name, const std::string& content) const;
    std::string url(const std::string& path) const;
    std::string ca_file() const { return folder_.path() + "/ca.pem"; }
    // How many requests the server has had for `path` so far.
    int requests_for(const std::string& path) const;

  private:
    TempFolder folder_;
    int pid_ = -1;
    int port_ = 0;
};

}  // namespace zuno::testing
