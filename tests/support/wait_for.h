// Waiting for an answer from another thread: polls until the condition holds. The bound is
// real time and generous, because on a loaded machine a worker may wait seconds for a core;
// it exists only so that a lost answer fails the test instead of hanging it.
#pragma once

#include <chrono>
#include <thread>

namespace enginetest {

// Calls `poll` (e.g. a pump or a frame), then pauses, until `done` holds or `bound` passes.
template <class Condition, class Poll>
bool waitFor(Condition done, Poll poll, std::chrono::milliseconds pause,
             std::chrono::seconds bound = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    poll();
    if (!done()) std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace enginetest
