// Input as the game reads it once per frame: the device's back key, device acceleration,
// and held keys, fed by the window or by the scenario runner.
#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/math.h"

namespace engine {

enum class Key : std::uint8_t {
  Escape, Enter, Space, Up, Down, Left, Right, W, A, S, D, Q, E, H, C, M, P, R, F, G, B, N, L,
  Tab, Shift, Ctrl, F1, F2, F3, Count
};

class Input {
 public:
  // True during the frame in which the back key went down.
  bool backKeyDown() const { return backDown_; }
  // The back key goes down in the next frame.
  void pressBack() { backPending_ = true; }

  // Device acceleration in g (x: sideways tilt). Stays until changed.
  Vec3 acceleration() const { return acceleration_; }
  void setAcceleration(Vec3 a) { acceleration_ = a; }

  bool keyHeld(Key k) const { return held_[index(k)]; }
  bool keyDown(Key k) const { return down_[index(k)]; }
  bool keyUp(Key k) const { return up_[index(k)]; }
  void setKey(Key k, bool held);

  // Called by the engine at the start of each frame.
  void beginFrame();
  // This frame's back key went to something else on screen (an app without the focus).
  void dropBack() { backDown_ = false; }

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  bool backPending_ = false;
  bool backDown_ = false;
  Vec3 acceleration_{};
  std::array<bool, kKeys> held_{}, down_{}, up_{}, pendingDown_{}, pendingUp_{};
};

}  // namespace engine
