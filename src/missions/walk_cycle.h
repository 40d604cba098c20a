// A passenger's walk as seen from the chase camera: the legs and arms swing about hip and
// shoulder in step with how far the figure moves along the ground, and come to rest when
// it stands. It reads the figure's own movement, so every walk (to the door, along a path,
// to the drop-off) swings alike.
#pragma once

#include "platform/engine/component.h"

namespace missions {

class WalkCycle : public engine::Component {
  HW_COMPONENT(WalkCycle)
 public:
  engine::GameObject* leftLeg = nullptr;
  engine::GameObject* rightLeg = nullptr;
  engine::GameObject* leftArm = nullptr;
  engine::GameObject* rightArm = nullptr;
  float stride = 1.1f;     // m walked per whole cycle of both legs
  float legSwing = 32;     // degrees either way at full stride
  float armSwing = 24;     // degrees
  float settle = 8;        // per second: how fast the limbs come to rest when it stops

  void start() override;
  void lateUpdate() override;
  float phase() const { return phase_; }
  float swing() const { return amount_; }

 private:
  engine::Vec3 last_{};
  float phase_ = 0;   // radians
  float amount_ = 0;  // 0 standing .. 1 walking
};

}  // namespace missions
