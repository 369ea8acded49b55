#pragma once
// A thread with a name and a stack size of its own, whose result is taken by joining it.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "native_thread.h"
#include "result.h"

namespace zf {

template <class T>
class NamedThread {
  public:
    NamedThread(NamedThread&&) noexcept = default;
    NamedThread& operator=(NamedThread&&) = delete;

    // The body's result, or nothing when the body ended abnormally (an escaping exception; see
    // failure()). A second join gives nothing.
    std::optional<T> join() {
        if (state_->joined) return std::nullopt;
        thread_.join();
        state_->joined = true;
        return std::move(state_->result);
    }
    // After a join: the text of the exception that ended the body, empty when none did.
    const std::string& failure() const { return state_->failure; }

  private:
    struct State {
        std::function<T()> body;
        std::optional<T> result;
        std::string failure;
        bool joined = false;

        void run() noexcept {
            try {
                result.emplace(body());
            } catch (const std::exception& e) {
                failure = e.what();
            } catch (...) {
                failure = "an exception that is not a std::exception";
            }
        }
    };

    template <class U>
    friend Expected<NamedThread<U>> spawn_named_thread(const std::string& name,
                                                       std::size_t stack_size,
                                                       std::function<U()> body);

    NamedThread(std::unique_ptr<State> state, NativeThread thread)
        : state_(std::move(state)), thread_(std::move(thread)) {}

    // The thread is declared last, so that it is joined before the state it writes goes.
    std::unique_ptr<State> state_;
    NativeThread thread_;
};

template <class T>
Expected<NamedThread<T>> spawn_named_thread(const std::string& name, std::size_t stack_size,
                                            std::function<T()> body) {
    auto state = std::make_unique<typename NamedThread<T>::State>();
    state->body = std::move(body);
    auto thread =
        NativeThread::start(name, stack_size, [running = state.get()] { running->run(); });
    if (!thread.is_ok()) return thread.failure();
    return NamedThread<T>(std::move(state), std::move(thread).value());
}

}  // namespace zf
