#pragma once
// A thread with a name and a stack size of its own, whose result is taken by joining it.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "result.h"

namespace zf {

template <class T>
class NamedThread {
  public:
    // The body's result, or nothing when the body ended abnormally (an escaping exception).
    std::optional<T> join() {
        pthread_join(thread_, nullptr);
        return std::move(state_->result);
    }

  private:
    struct State {
        std::function<T()> body;
        std::string name;
        std::optional<T> result;
    };

    template <class U>
    friend Expected<NamedThread<U>> spawn_named_thread(std::string name, std::size_t stack_size,
                                                       std::function<U()> body);

    static void* trampoline(void* arg) {
        auto* state = static_cast<State*>(arg);
        // Linux keeps at most 15 bytes of a thread's name.
        pthread_setname_np(pthread_self(), state->name.substr(0, 15).c_str());
        try {
            state->result.emplace(state->body());
        } catch (...) {
            state->result.reset();
        }
        return nullptr;
    }

    pthread_t thread_{};
    std::unique_ptr<State> state_;
};

template <class T>
Expected<NamedThread<T>> spawn_named_thread(std::string name, std::size_t stack_size,
                                            std::function<T()> body) {
    NamedThread<T> t;
    t.state_.reset(new typename NamedThread<T>::State{std::move(body), std::move(name), {}});
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int rc = pthread_attr_setstacksize(&attr, stack_size);
    if (rc == 0)
        rc = pthread_create(&t.thread_, &attr, &NamedThread<T>::trampoline, t.state_.get());
    pthread_attr_destroy(&attr);
    if (rc != 0) return Error{"cannot create thread '" + t.state_->name + "'"};
    return t;
}

}  // namespace zf
