/*
 * Turns floats into text, finds objects in the scene trees and turns collider events into vehicle
 * events. PlayerContacts stores each collider with the vehicle that vehicleOf found on entry, and
 * exit reads that pair back. Neither enter nor exit tests the tag; isPlayer does that separately.
 */
#include "traffic/traffic_support.h"

#include <algorithm>
#include <charconv>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace traffic {

std::string shortNumber(float v) {
  char buf[32];
  // No terminator is written, so r.ptr marks where the text ends.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

engine::GameObject& vehicleOf(engine::GameObject& o) {
  if (auto* rb = o.getComponentInParent<physics::Rigidbody>()) return rb->gameObject();
  return o;
}

namespace {
// Compares addresses only and never reads through `o`, which may already be gone.
bool holds(const engine::GameObject& tree, const engine::GameObject* o) {
  if (&tree == o) return true;
  for (const auto& c : tree.children())
    if (holds(*c, o)) return true;
  return false;
}
}  // namespace

bool inLoadedScene(const engine::Engine& e, const engine::GameObject* o) {
  if (!o) return false;
  for (engine::Scene* s : e.loadedScenes())
    for (const auto& root : s->roots())
      if (holds(*root, o)) return !o->destroyed();
  return false;
}

void LogOnce::operator()(std::string_view text) {
  if (said_) return;
  said_ = true;
  engine::Log::info(text);
}

bool PlayerContacts::isPlayer(const physics::Collider& c) { return c.gameObject().compareTag("Player"); }

bool PlayerContacts::enter(physics::Collider& other) {
  const engine::GameObject* vehicle = &vehicleOf(other.gameObject());
  for (const auto& [collider, v] : inside_)
    if (collider == &other) return false;  // already counted
  // Worked out before the new pair is added, or the vehicle would find itself. With two colliders
  // A and B, entering gives true, false; leaving gives false, true.
  const bool first = std::none_of(inside_.begin(), inside_.end(), [&](const auto& e) { return e.second == vehicle; });
  inside_.emplace_back(&other, vehicle);
  return first;
}

bool PlayerContacts::exit(physics::Collider& other) {
  auto it = std::find_if(inside_.begin(), inside_.end(), [&](const auto& e) { return e.first == &other; });
  if (it == inside_.end()) return false;
  // Copied before erase invalidates the iterator.
  const engine::GameObject* vehicle = it->second;
  inside_.erase(it);
  return std::none_of(inside_.begin(), inside_.end(), [&](const auto& e) { return e.second == vehicle; });
}

}  // namespace traffic

namespace engine {
Value FieldTraits<physics::RaycastHit>::get(const physics::RaycastHit& h) {
  return h.collider ? h.collider->gameObject().name() : std::string("none");
}
}  // namespace engine
