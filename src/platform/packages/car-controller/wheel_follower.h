// A wheel drawn on an axle the physics does not carry (a second steering axle): it rolls
// and rides as its leader, a front wheel of the same side, and steers by a share of its lock.
#pragma once

#include "platform/engine/component.h"

namespace carcontroller {

class WheelFollower : public engine::Component {
  HW_COMPONENT(WheelFollower)
 public:
  engine::GameObject* leader = nullptr;
  float steerShare = 0.6f;  // of the leader's steering angle, as a rear steering axle turns less

  void lateUpdate() override;
};

}  // namespace carcontroller
