/*
 * Walks a folder tree and loads each regular file whole into memory, under a key that starts with
 * a slash.
 */
#include "console_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zuno::embed {
namespace {

std::vector<std::uint8_t> read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

}  // namespace

std::vector<ConsoleFile> read_console_files(const std::filesystem::path& folder) {
    std::vector<ConsoleFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string relative = entry.path().lexically_relative(folder).generic_string();
        files.push_back({"/" + relative, read_bytes(entry.path())});
    }
    // Directory iteration order is unspecified; sorting gives the same list for the same files on
    // each run.
    std::sort(files.begin(), files.end(),
              [](const ConsoleFile& a, const ConsoleFile& b) { return a.key < b.key; });
    return files;
}

}  // namespace zuno::embed
