#pragma once
// A check, in debug builds, that a function meant for one thread runs on it. Like assert, it
// checks nothing and does not evaluate its argument when NDEBUG is defined.

#include <cstdio>
#include <cstdlib>

namespace zf {

[[noreturn]] inline void main_thread_check_failed(const char* function) {
    std::fprintf(stderr, "%s must be called on the main thread\n", function);
    std::abort();
}

}  // namespace zf

#ifdef NDEBUG
#define ZF_ASSERT_MAIN_THREAD(on_main_thread) static_cast<void>(0)
#else
#define ZF_ASSERT_MAIN_THREAD(on_main_thread) \
    ((on_main_thread) ? static_cast<void>(0) : ::zf::main_thread_check_failed(__func__))
#endif
