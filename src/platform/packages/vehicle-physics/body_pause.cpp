/*
 * Holds a rigid body by setting its six freeze flags and gives back the saved values on release;
 * the body is looked up on the same object when none is set.
 */
#include "platform/packages/vehicle-physics/body_pause.h"

#include "platform/physics/rigidbody.h"

namespace vehiclephysics {

void BodyPause::describe(engine::Describer<BodyPause>& d) {
  d.field("body", &BodyPause::body).field("paused", &BodyPause::paused_).operation("SetPause", &BodyPause::SetPause);
}
HW_REGISTER(BodyPause)

physics::Rigidbody* BodyPause::resolve() {
  if (!body) body = getComponent<physics::Rigidbody>();
  return body;
}

void BodyPause::setPaused(bool on) {
  physics::Rigidbody* rb = resolve();
  if (!rb) {
    paused_ = on;
    return;
  }
  bool* flags[6] = {&rb->freezePositionX, &rb->freezePositionY, &rb->freezePositionZ,
                    &rb->freezeRotationX, &rb->freezeRotationY, &rb->freezeRotationZ};
  if (on) {
    // A second "on" keeps the freezes saved by the first, so "off" still restores them.
    if (!paused_)
      for (int i = 0; i < 6; ++i) saved_[i] = *flags[i];
    for (bool* f : flags) *f = true;
    // A kinematic body keeps its velocities; any other loses them here, and release does not bring
    // them back.
    if (!rb->isKinematic) {
      rb->velocity = {};
      rb->angularVelocity = {};
    }
  } else if (paused_) {
    for (int i = 0; i < 6; ++i) *flags[i] = saved_[i];
  }
  paused_ = on;
}

}  // namespace vehiclephysics
