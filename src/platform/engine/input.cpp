/*
 * Gathers key changes between frames and publishes them as one frame's edges, so a quick tap still
 * shows down and up.
 */
#include "platform/engine/input.h"

namespace engine {

void Input::setKey(Key k, bool held) {
  std::size_t i = index(k);
  if (held && !held_[i]) pendingDown_[i] = true;
  if (!held && held_[i]) pendingUp_[i] = true;
  held_[i] = held;
}

void Input::beginFrame() {
  backDown_ = backPending_;
  backPending_ = false;
  down_ = pendingDown_;
  up_ = pendingUp_;
  pendingDown_ = {};
  pendingUp_ = {};
}

}  // namespace engine
