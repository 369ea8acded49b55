/*
 * Runs coroutine tasks detached on one thread pool built at first use, with a completion handler
 * that reports whatever exception escapes a task.
 */
#include "runtime.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <thread>

#include <asio/co_spawn.hpp>
#include <asio/steady_timer.hpp>
#include <asio/this_coro.hpp>
#include <asio/use_awaitable.hpp>

namespace zf {

asio::thread_pool& runtime() {
    // hardware_concurrency may return 0 when the count is unknown; the maximum then still gives
    // two workers.
    static asio::thread_pool pool(std::max(2u, std::thread::hardware_concurrency()));
    return pool;
}

void spawn_task(Task task) {
    asio::co_spawn(runtime(), std::move(task), [](const std::exception_ptr& failure) {
        if (!failure) return;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            std::cerr << "task failed: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "task failed with an unknown exception\n";
        }
    });
}

Task sleep_for(std::chrono::steady_clock::duration duration) {
    // The timer lives in the coroutine's frame, so it outlasts the suspension below.
    asio::steady_timer timer(co_await asio::this_coro::executor, duration);
    co_await timer.async_wait(asio::use_awaitable);
}

}  // namespace zf
