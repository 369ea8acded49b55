#pragma once
// The built files as they lie on the disk, to compare the table against.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zuno::test {

std::vector<std::uint8_t> read_file(const std::filesystem::path& path);

// Every regular file below `folder`, as "/" + its relative path, sorted.
std::vector<std::string> keys_below(const std::filesystem::path& folder);

// The path as one word of a shell command.
std::string shell_quoted(const std::filesystem::path& path);

// The output of a shell command, which must succeed.
std::string run_command(const std::string& command);

}  // namespace zuno::test
