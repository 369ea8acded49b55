#pragma once

#include "core/context.h"

namespace zuno {

// Builds the application's compiled-in context. Reads nothing from outside the program.
zf::ApplicationContext create_context();

// The body of the thread that builds the context: create_context, once.
zf::ApplicationContext context_thread_body();

}  // namespace zuno
