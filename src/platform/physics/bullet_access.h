// The Bullet objects behind the physics layer, for platform packages that build on Bullet
// directly (the raycast vehicle). Game folders never include this header.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace engine {
class Engine;
}  // namespace engine

namespace physics::bullet {

// The dynamics world of the engine's physics system (the same one for the engine's whole
// life; each scene's objects are added and removed as scenes load); null without physics.
btDiscreteDynamicsWorld* world(engine::Engine& engine);

// The Bullet body of a rigid body: made on first request (or when the Rigidbody is first
// enabled) and the same object for the component's life; null only without a physics
// system. It is in the world while the body is
// active and enabled, from the next physics step (or query) after it was enabled. Its
// origin is the object's position plus rotation * centerOfMass; its shape is a compound of
// the solid colliders on the object and its children (or that collider's own shape when
// there is just one, centred on the centre of mass). Change neither shape nor mass here.
btRigidBody* body(Rigidbody& rigidbody);

// A raycaster for btRaycastVehicle: hits solid colliders only (never triggers, never
// `self`), nearest first. It returns the collision object hit, or null.
std::unique_ptr<btVehicleRaycaster> makeVehicleRaycaster(engine::Engine& engine,
                                                         const btCollisionObject* self);

// The collider a Bullet collision object stands for; for a rigid body's compound, the
// child index picks the collider (as Bullet reports it in contact points and ray results).
// Null for objects this layer did not make.
Collider* colliderOf(const btCollisionObject* object, int childIndex);

}  // namespace physics::bullet
