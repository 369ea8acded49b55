/*
 * Flushes the message before std::exit ends the process with code 1.
 */
#include "fatal.h"

#include <cstdlib>
#include <iostream>

namespace zuno {

void fatal(std::string_view message) {
    std::cerr << message << std::endl;
    std::exit(1);
}

}  // namespace zuno
