#pragma once
// The process-wide asynchronous runtime: a pool of worker threads running coroutine tasks,
// with timers.

#include <chrono>

#include <asio/awaitable.hpp>
#include <asio/thread_pool.hpp>

namespace zf {

using Task = asio::awaitable<void>;

// The runtime's executor pool, started on first use with one worker per core (at least two).
asio::thread_pool& runtime();

// Starts `task` on the runtime and returns at once; nobody waits for it. An exception that
// escapes the task is written to standard error and ends only that task.
void spawn_task(Task task);

// Suspends the calling task for `duration` without holding a worker.
Task sleep_for(std::chrono::steady_clock::duration duration);

}  // namespace zf
