#pragma once

#include <functional>

#include "core/context.h"

namespace zuno {

// Assembles the application and runs it; returns the process exit code.
int run();

// run() with the context built by `context_body` on the context thread.
int run_with(std::function<zf::ApplicationContext()> context_body);

}  // namespace zuno
