/*
 * Adds up frame time while the car is tipped, and a single upright frame starts the count again.
 * Once the wait is reached, it moves and turns the transform directly and stops the rigidbody, if
 * there is one.
 */
#include "platform/packages/ai-cars/self_righting.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/physics/rigidbody.h"

namespace aicars {

namespace {
using engine::kRadToDeg;
constexpr float kUprightCos = 0.5f;  // cos 60°
}  // namespace

void SelfRighting::describe(engine::Describer<SelfRighting>& d) {
  d.field("waitTime", &SelfRighting::waitTime).field("lift", &SelfRighting::lift).field("tippedFor", &SelfRighting::tippedFor);
}
HW_REGISTER(SelfRighting)

bool SelfRighting::tipped() const { return transform().up().y < kUprightCos; }

void SelfRighting::update() {
  if (!tipped()) {
    tippedFor = 0;
    return;
  }
  tippedFor += engine().time().deltaTime;
  if (tippedFor < waitTime) return;
  tippedFor = 0;
  engine::Transform& t = transform();
  const engine::Vec3 f = t.forward();
  // The heading it had; a car lying nose up or down keeps the one its roof points to.
  engine::Vec3 flat{f.x, 0, f.z};
  if (flat.length() < 0.1f) flat = engine::Vec3{t.up().x, 0, t.up().z};
  // Measured from +z towards +x: a flat forward of (1, 0, 0) gives 90 degrees. A vector too short
  // to have a direction gives 0.
  const float heading = flat.length() > 1e-3f ? std::atan2(flat.x, flat.z) * kRadToDeg : 0;
  t.setPosition(t.position() + engine::Vec3{0, lift, 0});
  t.setRotation(engine::Quat::euler(0, heading, 0));
  // Otherwise the speed and spin of the tumble would carry on from the new pose.
  if (auto* body = getComponent<physics::Rigidbody>()) {
    body->velocity = {};
    body->angularVelocity = {};
  }
}

}  // namespace aicars
