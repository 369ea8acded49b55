/*
 * Reads the running program's path and arguments from /proc and starts a new process from them
 * with posix_spawn. The ProgramImage carries both between the two calls, so it can be read early
 * and used much later. FreshStart holds the signal and descriptor settings for the spawn and frees
 * them when start_program returns.
 */
#include "program_image.h"

#include <spawn.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

extern char** environ;

namespace zf {
namespace {

// Each NUL ends one argument, so empty arguments survive: "a\0\0b\0" gives "a", "" and "b". Text
// after the last NUL is dropped, and empty input gives an empty list.
std::vector<std::string> split_at_nul(const std::string& all) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] != '\0') continue;
        parts.push_back(all.substr(start, i - start));
        start = i + 1;
    }
    return parts;
}

// Spawn settings for a fresh start: no blocked signals, every signal at its default.
class FreshStart {
  public:
    // A new program inherits the signal mask and ignored signals through exec, so both are reset
    // here. The flags are needed as well: without them posix_spawn disregards the two sets.
    FreshStart() {
        posix_spawnattr_init(&attr_);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr_, &none);
        posix_spawnattr_setsigdefault(&attr_, &all);
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_init(&actions_);
        // The toolkit's and the web engine's descriptors belong to this process only.
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~FreshStart() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    FreshStart(const FreshStart&) = delete;
    FreshStart& operator=(const FreshStart&) = delete;
    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

  private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

Expected<ProgramImage> read_program_image() {
    // The error code form keeps a failed read from throwing, so it can be returned as an Error.
    std::error_code ec;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return Error{"the program's executable file is not known: " + ec.message(),
                     ErrorKind::platform};
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    if (!in) return Error{"the program's command line cannot be read", ErrorKind::io};
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ProgramImage{std::move(executable), split_at_nul(all)};
}

Status start_program(const ProgramImage& image) {
    std::vector<char*> argv;
    // The pointers refer to the strings inside image, which must stay unchanged until posix_spawn
    // returns. The cast only fits the parameter type, as posix_spawn does not modify the
    // arguments.
    for (auto& argument : image.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    FreshStart settings;
    pid_t pid = 0;
    // glibc's posix_spawn reports a failed exec here, so a false start is never taken for one.
    int failed = posix_spawn(&pid, image.executable.c_str(), settings.actions(), settings.attr(),
                             argv.data(), environ);
    // posix_spawn returns the error number itself, so strerror is given that value and not errno.
    if (failed != 0)
        return Error{"cannot start " + image.executable.string() + ": " + std::strerror(failed),
                     ErrorKind::platform};
    return {};
}

}  // namespace zf
