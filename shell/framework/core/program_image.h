#pragma once
// The running program as the system started it, and how to start it again. The operations are
// the platform's: one implementation file per platform (program_image_linux.cpp).

#include <filesystem>
#include <string>
#include <vector>

#include "result.h"

namespace zf {

struct ProgramImage {
    std::filesystem::path executable;    // the file the system runs, links resolved
    std::vector<std::string> arguments;  // the whole command line, the program's name first
};

// Read it at start: once an update has replaced the executable file, the system no longer
// names the running program by that path.
Expected<ProgramImage> read_program_image();

// Starts a new process from `image`'s executable with its arguments and this process's
// environment, and returns once it runs. The new process gets this one's standard input, output
// and error, and nothing else that is open here.
Status start_program(const ProgramImage& image);

}  // namespace zf
