#include "platform/packages/ai-cars/ai_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/ai-cars/ai_car_controller.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "platform/physics/physics.h"

namespace aicars {

using engine::Vec3;

namespace {
using engine::kRadToDeg;

// Degrees from +z towards +x, so +x is 90; height is ignored.
float headingOf(Vec3 v) { return std::atan2(v.x, v.z) * kRadToDeg; }
}  // namespace

void AiDriver::describe(engine::Describer<AiDriver>& d) {
  using Self = AiDriver;
  d.field("cruiseSpeed", &Self::cruiseSpeed)
      .field("cautiousAngle", &Self::cautiousAngle)
      .field("cautiousSpeed", &Self::cautiousSpeed)
      .field("lookDistance", &Self::lookDistance)
      .field("stopDistance", &Self::stopDistance)
      .field("steerSensitivity", &Self::steerSensitivity)
      .field("eyeHeight", &Self::eyeHeight)
      .field("eyeForward", &Self::eyeForward)
      .field("eyeSpread", &Self::eyeSpread)
      .field("wantedSpeed", &Self::wantedSpeed);
}
HW_REGISTER(AiDriver)

void AiDriver::start() {
  car_ = getComponent<AiCarController>();
  tracker_ = getComponent<WaypointProgressTracker>();
}

float AiDriver::clearAhead() const {
  const engine::Transform& t = transform();
  const Vec3 eye = t.position() + t.up() * eyeHeight + t.forward() * eyeForward;
  // A body across only one side of its front, a parked truck half in the lane say, is
  // missed by a ray down the middle, and the car would drive on into it.
  float clear = lookDistance;
  for (float side : {0.0f, -eyeSpread, eyeSpread}) {
    physics::RaycastHit hit;
    if (physics::Physics::raycastPast(gameObject(), eye + t.right() * side, t.forward(), hit,
                                      lookDistance, physics::QueryTriggers::Ignore))
      clear = std::min(clear, hit.distance);
  }
  return clear;
}

void AiDriver::update() {
  if (!car_ || !tracker_) return;
  if (!(tracker_->routeLength() > 0)) {  // no route, nowhere to go
    wantedSpeed = 0;
    car_->Move(0, -1);
    return;
  }
  const engine::Transform& t = transform();
  const Vec3 fwd = t.forward();
  const Vec3 toTarget = tracker_->target - t.position();
  // Wrapped to the short way round: headings of 170 and -170 differ by 340, which becomes -20, a
  // turn to the left.
  float off = std::remainder(headingOf(toTarget) - headingOf(fwd), 360.0f);
  if (!(Vec3{toTarget.x, 0, toTarget.z}.length() > 0.1f)) off = 0;
  // Bends: the angle to the target stands for how sharp the road turns ahead.
  const float bend = std::clamp(std::fabs(off) / cautiousAngle, 0.0f, 1.0f);
  // With the defaults, 30 degrees off is half a bend and gives 7 m/s.
  float speed = cruiseSpeed + (cautiousSpeed - cruiseSpeed) * bend;
  // A body ahead: down to a stand at stopDistance.
  const float clear = clearAhead();
  if (clear < lookDistance) {
    // With the defaults, 9.5 m clear gives 4.5 / 9 = 0.5, so at most 5 m/s.
    const float room = std::clamp((clear - stopDistance) / (lookDistance - stopDistance), 0.0f, 1.0f);
    speed = std::min(speed, cruiseSpeed * room);
  }
  wantedSpeed = speed;
  const float v = car_->forwardSpeed();
  // Throttle is proportional to the speed error and full from 2 m/s of it. That alone would fade
  // out near a stand, so a wanted speed of about 0 brakes fully.
  const float accel = speed <= 0.01f ? -1.0f : std::clamp((speed - v) * 0.5f, -1.0f, 1.0f);
  car_->Move(std::clamp(off * steerSensitivity, -1.0f, 1.0f), accel);
}

}  // namespace aicars
