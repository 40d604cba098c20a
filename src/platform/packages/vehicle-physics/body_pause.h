// The body-pause switch: on, the vehicle's rigid body is held still (no movement, no
// turning, its speed dropped); off, it is released with the freezes it had before.
#pragma once

#include "platform/engine/component.h"

namespace physics {
class Rigidbody;
}

namespace vehiclephysics {

class BodyPause : public engine::Component {
  HW_COMPONENT(BodyPause)
 public:
  physics::Rigidbody* body = nullptr;  // the Rigidbody on this object when unset

  bool paused() const { return paused_; }
  void setPaused(bool on);
  void SetPause(bool on) { setPaused(on); }

 private:
  physics::Rigidbody* resolve();
  bool paused_ = false;
  bool saved_[6] = {};  // the body's freezes before the pause: position x y z, rotation x y z
};

}  // namespace vehiclephysics
