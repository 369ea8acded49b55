#include "package_install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <string>

#include "core/unique_fd.h"

namespace zf {
namespace {

constexpr std::size_t kSuffixLength = 32;

std::string random_suffix() {
    std::random_device random;
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength / 8; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", random());
        suffix += part;
    }
    return suffix;
}

// The hidden name of an install's new file, before the suffix that makes it the install's own.
std::string unfinished_prefix(const std::string& executable_name) {
    return "." + executable_name + ".update-";
}

bool is_unfinished_package(std::string_view file, std::string_view prefix) {
    if (!file.starts_with(prefix) || file.size() != prefix.size() + kSuffixLength) return false;
    auto suffix = file.substr(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Error cannot_write(const std::filesystem::path& folder, int error,
                   SourceLocation where = SourceLocation::current()) {
    return Error{"cannot write the new version into the program's folder " + folder.string() +
                     ": " + std::strerror(error),
                 ErrorKind::io, where};
}

// Writes the whole content, with mode 0755 whatever the umask, and has it on the disk before it
// is closed. Gives 0, or the error number of the step that failed.
int write_executable(UniqueFd& file, std::span<const std::uint8_t> content) {
    if (::fchmod(file.get(), 0755) != 0) return errno;
    while (!content.empty()) {
        ssize_t n = ::write(file.get(), content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        content = content.subspan(static_cast<std::size_t>(n));
    }
    if (::fsync(file.get()) != 0 || !file.close()) return errno;
    return 0;
}

}  // namespace

std::string_view package_platform() {
    return "linux-x86_64";
}

Status install_package(const std::filesystem::path& executable,
                       std::span<const std::uint8_t> package) {
    auto folder = executable.parent_path();
    auto name = executable.filename().string();
    UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir) return cannot_write(folder, errno);

    // A fresh name in the same folder (so the rename stays on one file system), made only here.
    std::string temporary;
    UniqueFd file;
    for (int attempt = 0; !file && attempt < 8; ++attempt) {
        temporary = unfinished_prefix(name) + random_suffix();
        file = UniqueFd(::openat(dir.get(), temporary.c_str(),
                                 O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0755));
        if (!file && errno != EEXIST) return cannot_write(folder, errno);
    }
    if (!file) return cannot_write(folder, EEXIST);

    if (int error = write_executable(file, package); error != 0) {
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return cannot_write(folder, error);
    }
    if (::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) {
        int error = errno;
        ::unlinkat(dir.get(), temporary.c_str(), 0);
        return Error{"cannot put the new version in place of " + executable.string() + ": " +
                         std::strerror(error),
                     ErrorKind::io};
    }
    if (::fsync(dir.get()) != 0)
        return Error{
            "the new version is in place of " + executable.string() +
                ", but its folder could not be written to the disk: " + std::strerror(errno),
            ErrorKind::io};
    return {};
}

void remove_unfinished_packages(const std::filesystem::path& executable) {
    auto prefix = unfinished_prefix(executable.filename().string());
    std::error_code error;
    for (std::filesystem::directory_iterator entry(executable.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        // A link of that name is removed itself, never what it points to.
        if (is_unfinished_package(entry->path().filename().string(), prefix)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

}  // namespace zf
