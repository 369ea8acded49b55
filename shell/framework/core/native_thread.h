#pragma once
// A thread started with a name and a stack size of its own, which std::thread cannot set. The
// operations are the platform's: one implementation file per platform (native_thread_linux.cpp).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "result.h"

namespace zf {

class NativeThread {
  public:
    // Runs `body`, which must not throw, on a new thread called `name` (as far as the platform
    // keeps thread names) with a stack of `stack_size` bytes.
    static Expected<NativeThread> start(std::string name, std::size_t stack_size,
                                        std::function<void()> body);

    NativeThread(NativeThread&&) noexcept;
    NativeThread& operator=(NativeThread&&) = delete;
    // A thread dropped unjoined is waited for: its body may still use what it was given.
    ~NativeThread();

    // Waits for the body to return; once it has, returns at once.
    void join();

  private:
    struct Handle;
    explicit NativeThread(std::unique_ptr<Handle> handle);

    std::unique_ptr<Handle> handle_;
};

}  // namespace zf
