// A rigid body: makes its object (and the colliders on it and its children) move under
// physics. A kinematic body is moved only by its transform and pushes dynamic bodies out
// of the way; a dynamic body writes its pose back to the transform after each step.
// Fields may be changed at any time; the change applies at the next physics step.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {

class PhysicsSystem;
namespace detail {
struct BodyRecord;
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public engine::Component {
  HW_COMPONENT(Rigidbody)
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;             // kg
  float drag = 0;             // 1/s, linear velocity damping
  float angularDrag = 0.05f;  // 1/s, angular velocity damping
  bool useGravity = true;
  bool isKinematic = false;
  engine::Vec3 velocity{};         // m/s, world space
  engine::Vec3 angularVelocity{};  // rad/s, world space
  engine::Vec3 centerOfMass{};     // m, in the object's space
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

  // Forces add up until the next physics step, then apply for that one step.
  void addForce(engine::Vec3 force, ForceMode mode = ForceMode::Force);
  void addTorque(engine::Vec3 torque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(engine::Vec3 force, engine::Vec3 worldPoint,
                          ForceMode mode = ForceMode::Force);
  // Wakes a sleeping body; a body falls asleep when it has rested for a while.
  void wakeUp();
  bool isSleeping() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;
  detail::BodyRecord* record_ = nullptr;  // owned by the physics system
  // What addForce/addTorque asked for since the last step, one sum per mode.
  engine::Vec3 force_{}, acceleration_{}, impulse_{}, velocityChange_{};
  engine::Vec3 torque_{}, angularAcceleration_{}, angularImpulse_{}, angularVelocityChange_{};
};

}  // namespace physics
