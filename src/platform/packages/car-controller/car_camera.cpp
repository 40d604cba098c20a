#include "platform/packages/car-controller/car_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace carcontroller {

using engine::Vec3;

namespace {
using engine::kDegToRad;
using engine::kRadToDeg;
}  // namespace

float headingOf(Vec3 d, float fallback) {
  if (d.x * d.x + d.z * d.z < 1e-8f) return fallback;
  return std::atan2(d.x, d.z) * kRadToDeg;
}

float dampAngle(float from, float to, float share) {
  float gap = std::remainder(to - from, 360.0f);
  return from + gap * std::clamp(share, 0.0f, 1.0f);
}

void CarCamera::describe(engine::Describer<CarCamera>& d) {
  d.field("playerCar", &CarCamera::playerCar)
      .field("distance", &CarCamera::distance)
      .field("height", &CarCamera::height)
      .field("lookAtHeight", &CarCamera::lookAtHeight)
      .field("heightDamping", &CarCamera::heightDamping)
      .field("rotationDamping", &CarCamera::rotationDamping)
      .field("avoidScenery", &CarCamera::avoidScenery)
      .field("sceneryMargin", &CarCamera::sceneryMargin)
      .field("headingFrom", &CarCamera::headingFrom)
      .operation("SetTarget", &CarCamera::SetTarget);
}
HW_REGISTER(CarCamera)

void CarCamera::setPlayerCar(engine::GameObject* vehicle) {
  playerCar = vehicle;
  headingFrom = nullptr;
  snappedTo_ = nullptr;
  if (playerCar) snap();
}

void CarCamera::start() {
  if (playerCar && snappedTo_ != playerCar) snap();
}

void CarCamera::snap() {
  const engine::Transform& t = playerCar->transform();
  yaw_ = headingOf(t.forward(), 0);
  y_ = t.position().y + height;
  snappedTo_ = playerCar;
  lateUpdate();
}

void CarCamera::lateUpdate() {
  if (!playerCar || playerCar->destroyed()) return;
  if (snappedTo_ != playerCar) {  // set directly as a field: start straight behind it
    snap();
    return;
  }
  const engine::Transform& t = playerCar->transform();
  float dt = engine().time().deltaTime;
  Vec3 target = t.position();
  const bool pivoted = headingFrom && !headingFrom->destroyed();
  const Vec3 ahead = pivoted ? headingFrom->transform().forward() : t.forward();
  yaw_ = dampAngle(yaw_, headingOf(ahead, yaw_), rotationDamping * dt);
  y_ = engine::lerpf(y_, target.y + height, std::clamp(heightDamping * dt, 0.0f, 1.0f));
  Vec3 back{std::sin(yaw_ * kDegToRad), 0, std::cos(yaw_ * kDegToRad)};
  Vec3 pos = target - back * distance;
  pos.y = y_;
  const Vec3 aim = target + Vec3{0, lookAtHeight, 0};
  if (avoidScenery) pos = clearOfScenery(aim, pos);
  transform().setPosition(pos);
  transform().lookAt(aim);
}

// A ray from the point looked at to the wanted place, passing through the vehicle itself and
// through triggers; standing scenery (no rigid body, or a kinematic one) in the way pulls
// the camera in to just in front of it. Moving cars do not: they pass in a moment.
Vec3 CarCamera::clearOfScenery(Vec3 aim, Vec3 wanted) const {
  const Vec3 ray = wanted - aim;
  const float length = ray.length();
  if (length <= sceneryMargin) return wanted;
  physics::RaycastHit hit;
  if (!physics::Physics::raycastPast(*playerCar, aim, ray, hit, length + sceneryMargin,
                                     physics::QueryTriggers::Ignore))
    return wanted;
  if (hit.rigidbody && !hit.rigidbody->isKinematic) return wanted;
  const float keep = std::max(hit.distance - sceneryMargin, 0.0f);
  return aim + ray * (keep / length);
}

}  // namespace carcontroller
