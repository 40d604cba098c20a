/*
 * Moves its own object behind and above a target once per late update. A pending switch request is
 * served first, then heading and height are eased from the camera's present pose towards the
 * target's, so that pose is the only smoothing state.
 */
#include "level/smooth_follow1.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace level {

// fmod leaves a gap between -360 and 360, and the two corrections bring it within -180..180. From
// 350 to 10 the gap -340 becomes 20, so half a share gives 360: the result is not wrapped. The
// clamped share keeps a long frame from overshooting.
float lerpAngle(float from, float to, float share) {
  float gap = std::fmod(to - from, 360.0f);
  if (gap > 180) gap -= 360;
  if (gap < -180) gap += 360;
  return from + gap * engine::clamp01(share);
}

void SmoothFollow1::nextTarget() {
  cameraSwitch = false;
  // An empty list has nothing to switch to: the current target stays.
  if (cameraSwitchView.empty()) return;
  // The index moves before it is used, so from the initial 0 the first request picks entry 1.
  // After the last entry it wraps to 0.
  ++Switch;
  if (Switch < 0 || Switch >= static_cast<int>(cameraSwitchView.size())) Switch = 0;
  target = cameraSwitchView[static_cast<std::size_t>(Switch)];
}

void SmoothFollow1::lateUpdate() {
  if (!target) return;
  if (cameraSwitch) {
    nextTarget();
    // The chosen list entry may itself be null.
    if (!target) return;
  }
  const float dt = engine().time().deltaTime;
  engine::Transform& self = transform();
  const engine::Transform& aim = target->transform();

  const float wantedHeading = aim.eulerAngles().y;
  const float wantedHeight = aim.position().y + height;
  const float heading = lerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
  const float currentHeight =
      engine::lerpf(self.position().y, wantedHeight, engine::clamp01(heightDamping * dt));

  // Only the heading enters the rotation, so a target's pitch or roll does not change the flat
  // distance.
  engine::Vec3 back = engine::Quat::euler(0, heading, 0) * engine::Vec3::forward() * distance;
  engine::Vec3 pos = aim.position() - back;
  pos.y = currentHeight;
  self.setPosition(pos);
  // Done after the move, so that the camera aims from its new place.
  self.lookAt(aim.position());
}

void SmoothFollow1::describe(engine::Describer<SmoothFollow1>& d) {
  d.field("target", &SmoothFollow1::target)
      .field("distance", &SmoothFollow1::distance)
      .field("height", &SmoothFollow1::height)
      .field("heightDamping", &SmoothFollow1::heightDamping)
      .field("rotationDamping", &SmoothFollow1::rotationDamping)
      .field("cameraSwitch", &SmoothFollow1::cameraSwitch)
      .field("cameraSwitchView", &SmoothFollow1::cameraSwitchView)
      .field("Switch", &SmoothFollow1::Switch)
      .field("vehicle", &SmoothFollow1::vehicle)
      .operation("CamBtn", &SmoothFollow1::CamBtn);
}

HW_REGISTER(SmoothFollow1)

}  // namespace level
