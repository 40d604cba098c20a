/*
 * Swings a figure's limbs from the distance its object covered since the last frame. Distance
 * drives the phase and time drives the amount, so the feet keep pace with the ground while starts
 * and stops ease in and out. start must record the position first, or the first frame would
 * measure from the origin.
 */
#include "missions/walk_cycle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace missions {

void WalkCycle::describe(engine::Describer<WalkCycle>& d) {
  d.field("leftLeg", &WalkCycle::leftLeg)
      .field("rightLeg", &WalkCycle::rightLeg)
      .field("leftArm", &WalkCycle::leftArm)
      .field("rightArm", &WalkCycle::rightArm)
      .field("stride", &WalkCycle::stride)
      .field("legSwing", &WalkCycle::legSwing)
      .field("armSwing", &WalkCycle::armSwing)
      .field("settle", &WalkCycle::settle);
}
HW_REGISTER(WalkCycle)

void WalkCycle::start() { last_ = transform().position(); }

void WalkCycle::lateUpdate() {
  const engine::Vec3 now = transform().position();
  engine::Vec3 moved = now - last_;
  moved.y = 0;
  last_ = now;
  const float d = moved.length();
  const float dt = engine().time().unscaledDeltaTime;
  // Walking when it moved this frame; a jump (placed elsewhere) is no step.
  const bool walking = d > 1e-4f && d < 1.0f;
  // With stride 1.1, moving 0.11 m adds a tenth of a cycle. The floor of 0.05 prevents division by
  // zero.
  if (walking) phase_ = std::fmod(phase_ + d / std::max(stride, 0.05f) * 2 * engine::kPi, 2 * engine::kPi);
  // At settle 8 a full change takes 0.125 s of unscaled time.
  amount_ = walking ? std::min(1.0f, amount_ + settle * dt) : std::max(0.0f, amount_ - settle * dt);
  const float s = std::sin(phase_) * amount_;
  auto swingOf = [](engine::GameObject* limb, float degrees) {
    if (limb) limb->transform().setLocalEulerAngles({degrees, 0, 0});
  };
  swingOf(leftLeg, s * legSwing);
  swingOf(rightLeg, -s * legSwing);
  swingOf(leftArm, -s * armSwing);
  swingOf(rightArm, s * armSwing);
}

}  // namespace missions
