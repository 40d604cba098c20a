#include "platform/packages/car-controller/car_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace carcontroller {

using engine::Vec3;

namespace {
constexpr float kRadToDeg = 57.2957795f;
constexpr float kDegToRad = 1 / kRadToDeg;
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
      .operation("SetTarget", &CarCamera::SetTarget);
}
HW_REGISTER(CarCamera)

void CarCamera::setPlayerCar(engine::GameObject* vehicle) {
  playerCar = vehicle;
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
  yaw_ = dampAngle(yaw_, headingOf(t.forward(), yaw_), rotationDamping * dt);
  y_ = engine::lerpf(y_, target.y + height, std::clamp(heightDamping * dt, 0.0f, 1.0f));
  Vec3 back{std::sin(yaw_ * kDegToRad), 0, std::cos(yaw_ * kDegToRad)};
  Vec3 pos = target - back * distance;
  pos.y = y_;
  transform().setPosition(pos);
  transform().lookAt(target + Vec3{0, lookAtHeight, 0});
}

}  // namespace carcontroller
