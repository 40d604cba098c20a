// The static query API for game code, on the current engine's physics system.
#include "platform/physics/physics.h"

#include "platform/engine/engine.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace physics {

namespace {
PhysicsSystem* current() {
  engine::Engine* e = engine::Engine::current();
  return e ? PhysicsSystem::of(*e) : nullptr;
}
}  // namespace

engine::GameObject* RaycastHit::gameObject() const {
  if (rigidbody) return &rigidbody->gameObject();
  return collider ? &collider->gameObject() : nullptr;
}

bool Physics::raycast(engine::Vec3 origin, engine::Vec3 direction, RaycastHit& hit,
                      float maxDistance, QueryTriggers triggers) {
  PhysicsSystem* s = current();
  return s && s->raycast(origin, direction, &hit, maxDistance, triggers);
}

bool Physics::raycast(engine::Vec3 origin, engine::Vec3 direction, float maxDistance,
                      QueryTriggers triggers) {
  PhysicsSystem* s = current();
  return s && s->raycast(origin, direction, nullptr, maxDistance, triggers);
}

engine::Vec3 Physics::gravity() {
  PhysicsSystem* s = current();
  return s ? s->gravity() : engine::Vec3{0, -9.81f, 0};
}

void Physics::setGravity(engine::Vec3 g) {
  if (PhysicsSystem* s = current()) s->setGravity(g);
}

void Physics::syncTransforms() {
  if (PhysicsSystem* s = current()) s->syncTransforms();
}

}  // namespace physics
