/*
 * Gives the update tests real signatures and a real HTTPS server by running minisign and python3
 * on temporary folders that go away with their owners. A key signs through files in its folder,
 * reusing the same names each time, so one key must not sign on two threads at once. The server is
 * a child process reached through files: it reports its port in one, serves what put writes, and
 * logs requests that requests_for counts. Constructors throw when a tool fails, so no test goes on
 * with half a fixture.
 */
#include "release_fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zuno::testing {
namespace {

// The command goes through the shell with its output dropped; any status but 0 becomes an
// exception.
void run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

}  // namespace

// mkdtemp writes the real name over the six X, so it needs the string's own writable buffer.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zuno-update-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened reads as an empty string. The port and request lookups below rely
// on that.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to an unsigned byte comes first, since a char from 0x80 up could be negative
        // and would fill the upper bits.
        std::uint32_t n = std::uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= std::uint8_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= std::uint8_t(bytes[i + 2]);
        // Three bytes make four 6-bit digits, and "=" stands in for absent bytes: "no" is 0x6E6F00
        // here and gives "bm8=".
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

SigningKey::SigningKey() {
    auto& dir = folder_.path();
    // -W makes the key without a password, so signing later does not stop at a prompt.
    run("minisign -G -W -p " + dir + "/key.pub -s " + dir + "/key.sec");
    public_key_ = base64(read_file(dir + "/key.pub"));
}

std::string release_comment(const std::string& version) {
    return "zuno-club " + version + " linux-x86_64";
}

std::string SigningKey::signature_file(const std::string& content,
                                       const std::string& trusted_comment, bool legacy) const {
    auto& dir = folder_.path();
    write_file(dir + "/package", content);
    write_file(dir + "/comment", trusted_comment);
    // The comment reaches the command through a file, so tabs or quotes in it are not read as
    // shell syntax.
    run(std::string("minisign -S") + (legacy ? " -l" : "") + " -s " + dir + "/key.sec -m " + dir +
        "/package -x " + dir + "/package.minisig -t \"$(cat " + dir + "/comment)\"");
    return read_file(dir + "/package.minisig");
}

ReleaseServer::ReleaseServer() {
    std::filesystem::create_directory(folder_.path() + "/files");
    pid_ = fork();
    if (pid_ == 0) {
        execlp("python3", "python3", ZUNO_UPDATE_TEST_DIR "/release_server.py",
               folder_.path().c_str(), nullptr);
        // Reached only if python3 could not be started. _exit leaves the test's buffers and
        // destructors, which the child has copies of, untouched.
        _exit(127);
    }
    // The server makes its certificate before it listens, which a loaded machine can make
    // slow: wait for the port until the server has ended or a minute has passed.
    auto port_file = folder_.path() + "/port";
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool ended = false;
    while (!std::filesystem::exists(port_file) && std::chrono::steady_clock::now() < deadline) {
        // WNOHANG gives 0 while the server runs. Once it gives the pid the child is reaped, and
        // that pid must not be signalled or waited for again.
        ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (ended) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A port file that never came reads as "", which atoi turns into 0.
    port_ = ended ? 0 : std::atoi(read_file(port_file).c_str());
    if (port_ == 0) {
        if (!ended) {
            // The destructor does not run when a constructor throws, so the child is ended here.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        throw std::runtime_error("the release server did not start");
    }
}

ReleaseServer::~ReleaseServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Waits for the server to be gone before the folder it works in is removed.
    waitpid(pid_, nullptr, 0);
}

void ReleaseServer::put(const std::string& name, const std::string& content) const {
    write_file(folder_.path() + "/files/" + name, content);
}

int ReleaseServer::requests_for(const std::string& path) const {
    std::istringstream lines(read_file(folder_.path() + "/requests"));
    int count = 0;
    // Whole lines are compared, so "/a" does not count a request for "/a/b".
    for (std::string line; std::getline(lines, line);) count += line == path;
    return count;
}

std::string ReleaseServer::url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port_) + path;
}

}  // namespace zuno::testing
