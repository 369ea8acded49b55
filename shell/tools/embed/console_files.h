#pragma once
// The files of a console build folder, read for embedding.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zuno::embed {

struct ConsoleFile {
    std::string key;  // "/" + path relative to the folder, "/" between folders
    std::vector<std::uint8_t> bytes;
};

// Every regular file below `folder`, at any depth, ordered by key.
std::vector<ConsoleFile> read_console_files(const std::filesystem::path& folder);

}  // namespace zuno::embed
