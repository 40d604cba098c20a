// Small pieces the traffic components share: the number form of their log lines, the
// vehicle an object belongs to, whether an object is still in a loaded scene, a log line
// given once per component, and the count of "Player" colliders per vehicle inside a
// trigger volume.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/physics/physics.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace traffic {

// Shortest text that reads back as the same float: "0", "7.5", "12.25".
std::string shortNumber(float v);

// The vehicle an object is part of: the nearest object at or above it with a rigid body,
// else the object itself.
engine::GameObject& vehicleOf(engine::GameObject& o);

// Whether `o` is still an object of one of the engine's loaded scenes (it may have been
// destroyed since it was handed over).
bool inLoadedScene(const engine::Engine& e, const engine::GameObject* o);

// A line logged only the first time it is asked for.
class LogOnce {
 public:
  void operator()(std::string_view text);

 private:
  bool said_ = false;
};

// "Player" colliders inside a trigger volume, counted per vehicle: a vehicle enters with
// its first such collider and leaves with its last.
class PlayerContacts {
 public:
  // True when this collider brings its vehicle in.
  bool enter(physics::Collider& other);
  // True when this collider takes the last of its vehicle out.
  bool exit(physics::Collider& other);
  static bool isPlayer(const physics::Collider& c);

 private:
  std::vector<std::pair<const physics::Collider*, const engine::GameObject*>> inside_;
};

}  // namespace traffic

namespace engine {
// A ray-hit record in the describe table: what it hit, read-only.
template <>
struct FieldTraits<physics::RaycastHit> {
  static std::string name() { return "RaycastHit"; }
  static Value get(const physics::RaycastHit& h);
  static bool set(physics::RaycastHit&, const Value&) { return false; }
};
}  // namespace engine
