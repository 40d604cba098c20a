// The AI cars' controller: arcade driving on the car's rigid body. Each physics step it
// turns the body by the steering and speeds it up or brakes it along its forward
// direction, keeping the body's fall. The AI driver feeds it; it does nothing while
// disabled or while the body is kinematic.
#pragma once

#include "platform/engine/component.h"

namespace physics {
class Rigidbody;
}

namespace aicars {

class AiCarController : public engine::Component {
  HW_COMPONENT(AiCarController)
 public:
  float maxSpeed = 12;           // m/s
  float acceleration = 4;        // m/s² at full throttle
  float brakeDeceleration = 9;   // m/s² at full brake
  float turnRate = 45;           // degrees/s at full steering and full speed
  float steer = 0;               // -1 (left) .. 1 (right), last input
  float throttle = 0;            // -1 (brake) .. 1, last input

  // The driver's input for the coming steps.
  void Move(float steering, float accel);
  // m/s along the car's forward direction.
  float forwardSpeed() const;

  void start() override;
  void fixedUpdate() override;

 private:
  physics::Rigidbody* body_ = nullptr;
};

}  // namespace aicars
