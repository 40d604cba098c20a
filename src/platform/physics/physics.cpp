// The static query API for game code, on the given engine's physics system.
#include "platform/physics/physics.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace physics {

engine::GameObject* RaycastHit::gameObject() const {
  if (rigidbody) return &rigidbody->gameObject();
  return collider ? &collider->gameObject() : nullptr;
}

// Without a physics system the && stops first, so this returns false and leaves `hit` untouched.
bool Physics::raycast(engine::Engine& engine, engine::Vec3 origin, engine::Vec3 direction, RaycastHit& hit,
                      float maxDistance, QueryTriggers triggers) {
  PhysicsSystem* s = PhysicsSystem::of(engine);
  return s && s->raycast(origin, direction, &hit, maxDistance, triggers);
}

bool Physics::raycast(engine::Engine& engine, engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                      QueryTriggers triggers) {
  PhysicsSystem* s = PhysicsSystem::of(engine);
  return s && s->raycast(origin, direction, nullptr, maxDistance, triggers);
}

namespace {
// The object itself counts as within; a null start gives false.
bool isWithin(const engine::GameObject* o, const engine::GameObject& self) {
  for (; o; o = o->parent())
    if (o == &self) return true;
  return false;
}
}  // namespace

// Repeats the ray from just past each own collider until it meets a foreign one or runs out of
// length. `hit` is written by each cast, so after a false result it may still hold one of self's
// own colliders.
bool Physics::raycastPast(const engine::GameObject& self, engine::Vec3 origin, engine::Vec3 direction,
                          RaycastHit& hit, float maxDistance, QueryTriggers triggers) {
  // Each own collider met is stepped into, and a ray never hits what it starts inside. A
  // vehicle has a handful of colliders, so a few steps always suffice.
  constexpr int kMostSteps = 8;
  constexpr float kStepIn = 1e-3f;  // m
  engine::Engine* e = self.engine();
  if (!e) return false;
  const float length = direction.length();
  // Written as a negated comparison so that a NaN length is refused along with a zero one, before
  // the division.
  if (!(length > 1e-6f)) return false;
  const engine::Vec3 dir = direction / length;
  engine::Vec3 from = origin;
  float travelled = 0;
  for (int i = 0; i < kMostSteps && travelled < maxDistance; ++i) {
    // Each cast gets just the length that is left; an infinite maxDistance stays infinite after
    // the subtraction.
    if (!raycast(*e, from, dir, hit, maxDistance - travelled, triggers)) return false;
    if (!isWithin(hit.collider ? &hit.collider->gameObject() : nullptr, self)) {
      // The cast measured from the moved start. If an own collider was met at 0.5 m, the next cast
      // starts at 0.501 m, and a hit 2 m further on is reported as 2.501 m.
      hit.distance += travelled;
      return true;
    }
    const float step = hit.distance + kStepIn;
    travelled += step;
    from = from + dir * step;
  }
  return false;
}

engine::Vec3 Physics::gravity(engine::Engine& engine) {
  PhysicsSystem* s = PhysicsSystem::of(engine);
  // Without physics, callers still get a usable downward gravity instead of zero.
  return s ? s->gravity() : engine::Vec3{0, -9.81f, 0};
}

void Physics::setGravity(engine::Engine& engine, engine::Vec3 g) {
  if (PhysicsSystem* s = PhysicsSystem::of(engine)) s->setGravity(g);
}

void Physics::syncTransforms(engine::Engine& engine) {
  if (PhysicsSystem* s = PhysicsSystem::of(engine)) s->syncTransforms();
}

}  // namespace physics
