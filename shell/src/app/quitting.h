#pragma once

#include <atomic>

namespace zuno {

// Set once by the tray's quit entry, never cleared; while it is set, closing a window closes it
// instead of hiding it.
extern std::atomic<bool> QUITTING;

}  // namespace zuno
