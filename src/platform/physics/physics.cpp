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

engine::Vec3 Physics::gravity(engine::Engine& engine) {
  PhysicsSystem* s = PhysicsSystem::of(engine);
  return s ? s->gravity() : engine::Vec3{0, -9.81f, 0};
}

void Physics::setGravity(engine::Engine& engine, engine::Vec3 g) {
  if (PhysicsSystem* s = PhysicsSystem::of(engine)) s->setGravity(g);
}

void Physics::syncTransforms(engine::Engine& engine) {
  if (PhysicsSystem* s = PhysicsSystem::of(engine)) s->syncTransforms();
}

}  // namespace physics
