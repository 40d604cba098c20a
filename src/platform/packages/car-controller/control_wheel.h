// The package's on-screen steering wheel: a finger turns it around its centre, it springs
// back to straight when let go, and its value (-1 left .. 1 right) steers the vehicle
// while steering-wheel steering is on.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/ui_input.h"

namespace carcontroller {

class ControlWheel : public engine::Component, public engine::PointerReceiver {
  HW_COMPONENT(ControlWheel)
 public:
  float maximumAngle = 120;  // degrees of wheel turn at full lock
  float returnSpeed = 300;   // degrees per second back to straight when let go
  float deadRadius = 12;     // canvas units around the centre where a finger does not turn it

  float angle() const { return angle_; }  // degrees, positive clockwise (right)
  float value() const { return maximumAngle > 0 ? angle_ / maximumAngle : 0; }
  bool held() const { return held_; }

  // Pointer positions in canvas units, the wheel's rectangle too (see ui_input.h).
  void pointerDown(const engine::PointerEvent& e) override;
  void pointerDrag(const engine::PointerEvent& e) override;
  void pointerUp(const engine::PointerEvent& e) override;

  void update() override;
  void onDisable() override;

 private:
  // Clockwise angle (degrees, -180..180) of the pointer around the centre, 0 straight up.
  static float pointerAngle(engine::Vec2 centre, engine::Vec2 p);
  void turnTo(const engine::PointerEvent& e);

  float angle_ = 0;
  float lastPointerAngle_ = 0;
  bool held_ = false;
};

}  // namespace carcontroller
