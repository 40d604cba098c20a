// A dynamic body on a child object under a moved, turned and scaled parent: the step writes
// its world pose back through the parent, what hangs below it follows, and a parent moved
// after the pose was read carries the body along.
#include "physics_fixture.h"

namespace physics::test {
namespace {

using engine::Quat;

TEST_F(PhysicsTest, BodyOnAChildRestsInWorldSpaceAndCarriesWhatHangsBelow) {
  box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* holder = engine.createObject("Holder");
  holder->transform().setLocalPosition({6, 2, -3});
  holder->transform().setLocalEulerAngles({0, 90, 0});
  holder->transform().setLocalScale({2, 2, 2});
  GameObject* crate = holder->addChild("Crate");
  crate->transform().setLocalPosition({0, 2, 1});        // 4 m up and 2 m along the turned z: +x
  crate->addComponent<BoxCollider>()->size = {1, 1, 1};  // 2 m across at the parent's scale
  crate->addComponent<Rigidbody>();
  GameObject* lamp = crate->addChild("Lamp");
  lamp->transform().setLocalPosition({0, 0, 0.5f});

  EXPECT_NEAR(crate->transform().position().x, 8, 1e-4f);
  frames(200);
  const engine::Transform& t = crate->transform();
  EXPECT_NEAR(t.position().y, 1, 0.03f) << "a 2 m box on the ground";
  EXPECT_NEAR(t.position().x, 8, 1e-3f);
  EXPECT_NEAR(t.position().z, -3, 1e-3f);
  EXPECT_LT(angleBetween(t.rotation(), Quat::euler(0, 90, 0)), 1.0f);
  // The lamp hangs half a unit ahead of the crate, one world metre along its forward.
  const engine::Vec3 lampWant = t.position() + t.forward();
  EXPECT_NEAR(lamp->transform().position().x, lampWant.x, 1e-4f);
  EXPECT_NEAR(lamp->transform().position().y, lampWant.y, 1e-4f);
  EXPECT_NEAR(lamp->transform().position().z, lampWant.z, 1e-4f);

  // The holder moves after the crate's pose was read: the crate goes with it.
  holder->transform().setLocalPosition({6, 2, 7});
  EXPECT_NEAR(t.position().z, 7, 1e-3f);
  frames(1);
  EXPECT_NEAR(t.position().z, 7, 1e-3f) << "the body was taken to the new place";
  EXPECT_NEAR(t.position().y, 1, 0.03f);
  EXPECT_NEAR(lamp->transform().position().z, t.position().z + t.forward().z, 1e-4f);
}

}  // namespace
}  // namespace physics::test
