// Scene queries for game code: ray casts against every collider of the loaded scenes
// (triggers included unless asked otherwise). A ray never hits a collider it starts inside.
// Queries see colliders where the last physics step left them; syncTransforms() brings
// moved static and kinematic colliders up to date at once. Every query asks the physics
// of the engine it is given; an engine without physics hits nothing.
#pragma once

#include <limits>

#include "platform/engine/math.h"
#include "platform/physics/collider.h"

namespace engine {
class Engine;
}  // namespace engine

namespace physics {

class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's rigid body, if any
  engine::Vec3 point{};            // world space
  engine::Vec3 normal{};           // surface normal at the point, facing the ray
  float distance = 0;              // m from the ray's origin
  // The rigid body's object when there is one, else the collider's object.
  engine::GameObject* gameObject() const;
};

enum class QueryTriggers { Hit, Ignore };

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

class Physics {
 public:
  // The nearest hit along the ray within maxDistance (m); direction need not be unit length.
  static bool raycast(engine::Engine& engine, engine::Vec3 origin, engine::Vec3 direction, RaycastHit& hit,
                      float maxDistance = kInfinity, QueryTriggers triggers = QueryTriggers::Hit);
  static bool raycast(engine::Engine& engine, engine::Vec3 origin, engine::Vec3 direction,
                      float maxDistance = kInfinity, QueryTriggers triggers = QueryTriggers::Hit);
  // The nearest hit that is not a collider of `self` or of its children, in self's engine:
  // a vehicle's own look-ahead rays pass through its own body and trigger volume.
  static bool raycastPast(const engine::GameObject& self, engine::Vec3 origin, engine::Vec3 direction,
                          RaycastHit& hit, float maxDistance, QueryTriggers triggers = QueryTriggers::Hit);
  static engine::Vec3 gravity(engine::Engine& engine);  // m/s²
  static void setGravity(engine::Engine& engine, engine::Vec3 g);
  static void syncTransforms(engine::Engine& engine);
};

}  // namespace physics
