// The rigid body component: its describe table, queued forces, and joining the world.
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/world.h"

namespace physics {

using engine::Vec3;

HW_REGISTER(Rigidbody)

void Rigidbody::describe(engine::Describer<Rigidbody>& d) {
  d.field("mass", &Rigidbody::mass)
      .field("drag", &Rigidbody::drag)
      .field("angularDrag", &Rigidbody::angularDrag)
      .field("useGravity", &Rigidbody::useGravity)
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("velocity", &Rigidbody::velocity)
      .field("angularVelocity", &Rigidbody::angularVelocity)
      .field("centerOfMass", &Rigidbody::centerOfMass)
      .field("freezePositionX", &Rigidbody::freezePositionX)
      .field("freezePositionY", &Rigidbody::freezePositionY)
      .field("freezePositionZ", &Rigidbody::freezePositionZ)
      .field("freezeRotationX", &Rigidbody::freezeRotationX)
      .field("freezeRotationY", &Rigidbody::freezeRotationY)
      .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
      .operation("wakeUp", &Rigidbody::wakeUp);
}

Rigidbody::Rigidbody() = default;

// The system's record points back to this component, so the system must hear of its end before the
// memory goes.
Rigidbody::~Rigidbody() {
  if (record_) record_->system->release(*this);
}

// Only queues. Each mode has its own sum because the units differ (N, m/s², N·s, m/s) and cannot
// be added together without the mass and the step length.
void Rigidbody::addForce(Vec3 force, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      force_ += force;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      impulse_ += force;
      break;
    case ForceMode::VelocityChange:
      velocityChange_ += force;
      break;
  }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force:
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocityChange_ += torque;
      break;
  }
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  // The centre of mass is taken at the pose of this call, not of the later step. A force off the
  // centre also turns the body: (0,0,10) applied 2 m along +x from it adds a torque of (0,-20,0).
  const Vec3 com = transform().transformPoint(centerOfMass);
  addForce(force, mode);
  addTorque(engine::cross(worldPoint - com, force), mode);
}

void Rigidbody::wakeUp() {
  // Passing true wakes the body even if it is kinematic. Before the body is built there is nothing
  // to wake.
  if (record_ && record_->body) record_->body->activate(true);
}

bool Rigidbody::isSleeping() const {
  // A body outside the world counts as awake; the inWorld test also comes before the body pointer
  // is used.
  return record_ && record_->inWorld && record_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::onEnable() {
  if (auto* s = PhysicsSystem::of(engine())) s->enable(*this);
}

void Rigidbody::onDisable() {
  // Goes through the record, so a component that never joined a system does nothing here.
  if (record_) record_->system->disable(*this);
}

}  // namespace physics
