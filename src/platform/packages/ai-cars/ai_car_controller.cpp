/*
 * Drives a car body from stored inputs: Move only records steering and throttle, and each physics
 * step rewrites the body's velocities from them, so an input keeps acting until the next Move.
 */
#include "platform/packages/ai-cars/ai_car_controller.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace aicars {

using engine::Vec3;

namespace {
using engine::kDegToRad;
}

void AiCarController::describe(engine::Describer<AiCarController>& d) {
  using Self = AiCarController;
  d.field("maxSpeed", &Self::maxSpeed)
      .field("acceleration", &Self::acceleration)
      .field("brakeDeceleration", &Self::brakeDeceleration)
      .field("turnRate", &Self::turnRate)
      .field("steer", &Self::steer)
      .field("throttle", &Self::throttle);
}
HW_REGISTER(AiCarController)

void AiCarController::start() { body_ = getComponent<physics::Rigidbody>(); }

void AiCarController::Move(float steering, float accel) {
  steer = std::clamp(steering, -1.0f, 1.0f);
  throttle = std::clamp(accel, -1.0f, 1.0f);
}

float AiCarController::forwardSpeed() const {
  // Negative when the body moves backwards.
  return body_ ? engine::dot(body_->velocity, transform().forward()) : 0;
}

void AiCarController::fixedUpdate() {
  if (!body_ || body_->isKinematic) return;
  const float dt = engine().time().fixedDeltaTime;
  const Vec3 fwd = transform().forward();
  float v = forwardSpeed();
  // Zero throttle holds the speed, capped at maxSpeed. Braking stops at 0 and so never drives the
  // car backwards; 9 m/s² over a 0.02 s step takes off 0.18 m/s.
  if (throttle >= 0)
    v = std::min(maxSpeed, v + throttle * acceleration * dt);
  else
    v = std::max(0.0f, v + throttle * brakeDeceleration * dt);
  // No sideways slip: the body goes where it points, keeping its vertical speed.
  body_->velocity = Vec3{fwd.x * v, body_->velocity.y, fwd.z * v};
  // Turning scales with the new speed, so a standing car does not spin: at 6 of 12 m/s, full
  // steering gives 22.5 degrees/s.
  const float grip = maxSpeed > 0 ? std::clamp(v / maxSpeed, 0.0f, 1.0f) : 0;
  body_->angularVelocity = Vec3{0, steer * turnRate * kDegToRad * grip, 0};
}

}  // namespace aicars
