// What the vehicle package relies on: the world, a body's Bullet object, and a raycaster
// that sees solid ground only.
#include "platform/physics/bullet_access.h"

#include "physics_fixture.h"

namespace physics::test {
namespace {

// The component has its Bullet body before the first frame and keeps that one object, so a holder
// of the raw pointer, as Bullet's own btRaycastVehicle is for its chassis, does not have to fetch
// it again. What may change is the body's shape, its kind and whether it is in the world.
TEST_F(PhysicsTest, BodyIsTheSameBulletObjectForTheComponentsLife) {
  ASSERT_NE(bullet::world(engine), nullptr);
  GameObject* truck = box("Truck", {0, 2, 0}, {2, 1, 6}, Kind::Dynamic);
  auto* rb = truck->getComponent<Rigidbody>();
  btRigidBody* body = bullet::body(*rb);
  ASSERT_NE(body, nullptr);
  frames(1);
  EXPECT_TRUE(body->isInWorld());
  EXPECT_EQ(bullet::colliderOf(body, 0), truck->getComponent<BoxCollider>());
  // Rebuilt for a new kind or shape, never replaced.
  rb->isKinematic = true;
  truck->addChild("Cab")->addComponent<SphereCollider>();
  frames(1);
  EXPECT_EQ(bullet::body(*rb), body);
  EXPECT_TRUE(body->isKinematicObject());
  // Deactivation takes the body out at once, with no frame in between; the return is checked only
  // after one.
  truck->setActive(false);
  EXPECT_FALSE(body->isInWorld());
  truck->setActive(true);
  frames(1);
  EXPECT_TRUE(body->isInWorld());
}

// Bullet puts a body's origin at its centre of mass, so the offset is added on the way in: y is 2
// - 0.5 = 1.5 and z is 0 + 1 = 1. It has to come off again on the way out, or the object's own y
// would leave 2.
TEST_F(PhysicsTest, BodyOriginIsTheCentreOfMass) {
  GameObject* o = floating("Truck", {0, 2, 0});
  auto* rb = o->getComponent<Rigidbody>();
  rb->centerOfMass = {0, -0.5f, 1};
  frames(1);
  const btVector3 origin = bullet::body(*rb)->getWorldTransform().getOrigin();
  EXPECT_NEAR(origin.y(), 1.5f, 1e-5f);
  EXPECT_NEAR(origin.z(), 1, 1e-5f);
  EXPECT_NEAR(o->transform().position().y, 2, 1e-5f);
}

// castRay takes two end points, not a direction. From y = 3 to -2 is 5 m and the road's top is at
// 0, so the hit lies 3 / 5 = 0.6 of the way along.
TEST_F(PhysicsTest, VehicleRaycasterSeesSolidsOnlyAndNeverItsOwnBody) {
  box("Road", {0, -0.5f, 0}, {20, 1, 20});
  box("Checkpoint", {0, 1, 0}, {4, 2, 4}, Kind::Static, true);
  GameObject* truck = floating("Truck", {0, 3, 0});
  btRigidBody* chassis = bullet::body(*truck->getComponent<Rigidbody>());
  frames(1);
  auto raycaster = bullet::makeVehicleRaycaster(engine, chassis);
  ASSERT_NE(raycaster, nullptr);
  btVehicleRaycaster::btVehicleRaycasterResult result;
  // From inside the chassis, down through the checkpoint, to the road.
  void* hit = raycaster->castRay({0, 3, 0}, {0, -2, 0}, result);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(bullet::colliderOf(static_cast<btCollisionObject*>(hit), 0)->gameObject().name(),
            "Road");
  EXPECT_NEAR(result.m_hitPointInWorld.y(), 0, 1e-4f);
  EXPECT_NEAR(result.m_distFraction, 0.6f, 1e-4f);
  EXPECT_NEAR(result.m_hitNormalInWorld.y(), 1, 1e-4f);
  // This ray stops at the checkpoint's top and meets nothing solid but the chassis, so null shows
  // that the chassis is left out.
  EXPECT_EQ(raycaster->castRay({0, 3, 0}, {0, 2, 0}, result), nullptr);
}

// No frame runs after the turn, so the query itself must see the new pose. A vertical edge of the
// box points at the ray, half a diagonal or √2 m from the centre. Either of the two faces that
// meet there may be reported, so the sign of normal.x is left open.
TEST_F(PhysicsTest, RotatedBoxIsHitOnItsTurnedFace) {
  GameObject* o = box("Crate", {0, 0, 10}, {2, 2, 2});
  o->transform().setEulerAngles({0, 45, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
}

// The trailer is static at first, then part of the truck's body. The truck sits unrotated at the
// origin, so the trailer has the same world position before and after, and the same ray finds it;
// only the owner changes. hit.gameObject() then gives the body's object, not the trailer.
TEST_F(PhysicsTest, ColliderMovedUnderABodyJoinsIt) {
  GameObject* truck = floating("Truck", {0, 0, 0});
  GameObject* trailer = box("Trailer", {0, 0, -5});
  frames(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, -20}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody, nullptr);
  trailer->setParent(truck);
  frames(1);
  ASSERT_TRUE(Physics::raycast(engine, {0, 0, -20}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.rigidbody, truck->getComponent<Rigidbody>());
  EXPECT_EQ(hit.gameObject(), truck);
}

}  // namespace
}  // namespace physics::test

namespace physics::test {
namespace {

// Lowered, the arm lies along z from 0 to 4 at a height of 1.5, so the ray at z = 3 hits it.
// Raised, it stands from y = 1.5 to 5.5 and the same ray finds nothing.
TEST_F(PhysicsTest, ChildColliderMovedWithinItsBodyKeepsTheBodyInTheWorld) {
  // A toll gate: a kinematic post with an arm that swings up.
  GameObject* gate = box("Gate", {0, 1, 0}, {0.5f, 2, 0.5f}, Kind::Kinematic);
  GameObject* arm = gate->addChild("Arm");
  arm->transform().setLocalPosition({0, 0.5f, 2});
  arm->addComponent<BoxCollider>()->size = {0.2f, 0.2f, 4};
  btRigidBody* body = bullet::body(*gate->getComponent<Rigidbody>());
  frames(1);
  EXPECT_TRUE(Physics::raycast(engine, {0, 5, 3}, {0, -1, 0}, 10, QueryTriggers::Ignore));
  const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
  // Raised: the arm stands up over the post.
  arm->transform().setLocalPosition({0, 2.5f, 0});
  arm->transform().setLocalEulerAngles({-90, 0, 0});
  frames(1);
  // Taking a body out of a Bullet world destroys its broadphase proxy and the pairs it is in, so
  // an unchanged proxy means the shape was updated in place.
  EXPECT_EQ(body->getBroadphaseHandle(), proxy);  // not taken out and put back
  EXPECT_FALSE(Physics::raycast(engine, {0, 5, 3}, {0, -1, 0}, 10, QueryTriggers::Ignore));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(engine, {0, 10, 0}, {0, -1, 0}, hit, 10));
  EXPECT_EQ(&hit.collider->gameObject(), arm);
  // Post centre at 1, arm centre 2.5 above it and half the arm's length, 2, put the tip at 5.5,
  // which is 4.5 m below the ray's start.
  EXPECT_NEAR(hit.distance, 10 - (1 + 2.5f + 2), 1e-3f);
}

}  // namespace
}  // namespace physics::test
