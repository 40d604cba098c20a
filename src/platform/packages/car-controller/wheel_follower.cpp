#include "platform/packages/car-controller/wheel_follower.h"

#include "platform/engine/game_object.h"

namespace carcontroller {

void WheelFollower::describe(engine::Describer<WheelFollower>& d) {
  d.field("leader", &WheelFollower::leader).field("steerShare", &WheelFollower::steerShare);
}
HW_REGISTER(WheelFollower)

void WheelFollower::lateUpdate() {
  if (!leader) return;
  const engine::Transform& lead = leader->transform();
  engine::Transform& self = transform();
  engine::Vec3 at = self.localPosition();
  at.y = lead.localPosition().y;
  self.setLocalPosition(at);
  // The leader turns as steer about y after spin about x; the axle (x) shows the steer alone.
  engine::Quat q = lead.localRotation();
  engine::Vec3 axle = q * engine::Vec3{1, 0, 0};
  engine::Quat steer = engine::Quat::lookRotation(engine::cross(axle, engine::Vec3::up()));
  engine::Quat spin = steer.inverse() * q;
  float yaw = steer.eulerAngles().y;
  if (yaw > 180) yaw -= 360;
  self.setLocalRotation(engine::Quat::euler(0, yaw * steerShare, 0) * spin);
}

}  // namespace carcontroller
