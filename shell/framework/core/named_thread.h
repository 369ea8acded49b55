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
    NamedThread(NamedThread&& other) noexcept
        : thread_(other.thread_), state_(std::move(other.state_)) {}
    NamedThread& operator=(NamedThread&&) = delete;
    // A thread dropped unjoined is waited for: its body still writes into the shared state.
    ~NamedThread() {
        if (state_ && !state_->joined) pthread_join(thread_, nullptr);
    }

    // The body's result, or nothing when the body ended abnormally (an escaping exception; see
    // failure()). A second join gives nothing.
    std::optional<T> join() {
        if (state_->joined) return std::nullopt;
        pthread_join(thread_, nullptr);
        state_->joined = true;
        return std::move(state_->result);
    }
    // After a join: the text of the exception that ended the body, empty when none did.
    const std::string& failure() const { return state_->failure; }

  private:
    struct State {
        std::function<T()> body;
        std::string name;
        std::optional<T> result;
        std::string failure;
        bool joined = false;
    };

    template <class U>
    friend Expected<NamedThread<U>> spawn_named_thread(std::string name, std::size_t stack_size,
                                                       std::function<U()> body);

    NamedThread() = default;

    static void* trampoline(void* arg) {
        auto* state = static_cast<State*>(arg);
        // Linux keeps at most 15 bytes of a thread's name.
        pthread_setname_np(pthread_self(), state->name.substr(0, 15).c_str());
        try {
            state->result.emplace(state->body());
        } catch (const std::exception& e) {
            state->failure = e.what();
        } catch (...) {
            state->failure = "an exception that is not a std::exception";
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
    t.state_.reset(new typename NamedThread<T>::State{std::move(body), std::move(name), {}, {}});
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    int rc = pthread_attr_setstacksize(&attr, stack_size);
    if (rc == 0)
        rc = pthread_create(&t.thread_, &attr, &NamedThread<T>::trampoline, t.state_.get());
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        t.state_->joined = true;  // nothing to wait for
        return Error{"cannot create thread '" + t.state_->name + "'"};
    }
    return t;
}

}  // namespace zf
