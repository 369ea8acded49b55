#pragma once

#include <string_view>

namespace zuno {

// Stops the program at once: the message goes to standard error, the exit code is non-zero.
[[noreturn]] void fatal(std::string_view message);

}  // namespace zuno
