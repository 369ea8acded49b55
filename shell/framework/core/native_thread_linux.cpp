/*
 * Runs a body on a POSIX thread and waits for it with pthread_join. The thread holds the address
 * of a heap Handle, so a NativeThread can be moved while its body runs. The joined flag lets an
 * explicit join be followed by the destructor without joining twice.
 */
#include "native_thread.h"

#include <pthread.h>

namespace zf {

struct NativeThread::Handle {
    std::function<void()> body;
    std::string name;
    pthread_t thread{};
    bool joined = false;
};

NativeThread::NativeThread(std::unique_ptr<Handle> handle) : handle_(std::move(handle)) {}

NativeThread::NativeThread(NativeThread&&) noexcept = default;

// A moved-from object has a null handle and nothing to wait for.
NativeThread::~NativeThread() {
    if (handle_) join();
}

void NativeThread::join() {
    if (handle_->joined) return;
    pthread_join(handle_->thread, nullptr);
    handle_->joined = true;
}

Expected<NativeThread> NativeThread::start(std::string name, std::size_t stack_size,
                                           std::function<void()> body) {
    auto handle = std::make_unique<Handle>(Handle{std::move(body), std::move(name)});
    auto run = [](void* arg) -> void* {
        // The thread names itself through pthread_self, because pthread_create may not have stored
        // handle->thread yet.
        auto* started = static_cast<Handle*>(arg);
        // Linux keeps at most 15 bytes of a thread's name.
        pthread_setname_np(pthread_self(), started->name.substr(0, 15).c_str());
        started->body();
        return nullptr;
    };
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int rc = pthread_attr_setstacksize(&attr, stack_size);
    // A refused stack size skips creation and reaches the same error return.
    if (rc == 0) rc = pthread_create(&handle->thread, &attr, run, handle.get());
    pthread_attr_destroy(&attr);
    if (rc != 0) return Error{"cannot create thread '" + handle->name + "'", ErrorKind::platform};
    return NativeThread(std::move(handle));
}

}  // namespace zf
