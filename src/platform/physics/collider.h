// Colliders: the shapes an object takes part in physics with. A collider on an object with
// a Rigidbody, or on one of its children, is part of that body's compound shape; without a
// rigid body above it, a collider is static and follows its transform when moved.
// Triggers report overlaps (onTriggerEnter/Stay/Exit) instead of colliding. Events reach
// every component of the collider's object and of its rigid body's object while the object
// is active, enabled or not (so a handler can switch a behaviour on); a collider that is
// disabled, deactivated or destroyed reports its exits at once.
//
// The engine's component hooks name Collider and Collision, so the two
// classes live in the engine namespace;  names them too.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {
class Rigidbody;
class PhysicsSystem;
namespace detail {
struct ColliderRecord;
}

// What a collider's fields describe, in the collider's own space (before its scale).
struct ShapeDesc {
  enum class Kind : std::uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  bool isTrigger = false;
  engine::Vec3 center{};
  engine::Vec3 size{1, 1, 1};  // box: full extents (m)
  float radius = 0.5f;         // sphere, capsule (m)
  float height = 2.0f;         // capsule, end to end along its axis (m)
  int direction = 1;           // capsule axis: 0 x, 1 y, 2 z
  std::uint64_t meshRevision = 0;
  bool operator==(const ShapeDesc&) const = default;
};

class Collider : public engine::Component {
  HW_COMPONENT(Collider)
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  engine::Vec3 center{};  // offset of the shape in the object's space (m)

  // The rigid body this collider is part of: the nearest enabled Rigidbody on its object or
  // above it; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // The shape the fields describe; each collider class fills its own.
  virtual ShapeDesc shape() const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  // The part of shape() every collider shares: its kind, trigger flag and centre.
  ShapeDesc baseShape(ShapeDesc::Kind kind) const;

 private:
  friend class PhysicsSystem;
  detail::ColliderRecord* record_ = nullptr;  // owned by the physics system
  std::uint64_t id_;                                   // creation order, for a stable event order
};

// One point of contact, in world space; the normal points towards the receiving object.
struct ContactPoint {
  engine::Vec3 point{};
  engine::Vec3 normal{};
  float separation = 0;  // m; negative when the shapes overlap
};

// What a collision event tells one side about the other.
struct Collision {
  Collider* collider = nullptr;             // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, if any
  engine::GameObject* gameObject = nullptr;         // its rigid body's object, else its own object
  engine::Vec3 relativeVelocity{};                  // other's velocity minus ours (m/s), at impact on enter
  std::vector<ContactPoint> contacts;       // empty on exit
};

}  // namespace physics
