// `place` on a moving rigid body: it lands on the target's pose and keeps no speed.
#include <gtest/gtest.h>

#include <sstream>

#include "automation/runner.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {

TEST(PlacePhysics, TeleportedBodyStopsOnTheTarget) {
  engine::Log::setEcho(false);
  engine::Engine e;
  e.addSystem(std::make_unique<physics::PhysicsSystem>());
  physics::Rigidbody* body = nullptr;
  e.buildList().add(0, "Drop", [&](engine::Scene& s) {
    engine::GameObject* box = s.createObject("Box");
    box->transform().setPosition({0, 50, 0});
    box->addComponent<physics::BoxCollider>();
    body = box->addComponent<physics::Rigidbody>();
    body->velocity = {5, 0, 0};
    engine::GameObject* pad = s.createObject("Pad");
    pad->transform().setPosition({10, 20, 30});
  });
  auto parsed = automation::parseScript("frames 30\nplace /Box at /Pad\nframes 1", "p.scn");
  ASSERT_TRUE(parsed.ok());
  automation::RunConfig config;
  config.startScene = 0;
  std::ostringstream out, err;
  ASSERT_EQ(automation::runScenario(e, parsed.script, config, out, err), 0) << err.str();
  // One frame of gravity after the teleport: close to the pad, moving only slightly.
  engine::Vec3 p = body->transform().position();
  EXPECT_NEAR(p.x, 10, 0.01);
  EXPECT_NEAR(p.y, 20, 0.05);
  EXPECT_NEAR(p.z, 30, 0.01);
  EXPECT_NEAR(body->velocity.x, 0, 1e-4);
  EXPECT_GT(body->velocity.y, -0.5f) << "the fall speed before the teleport is gone";
}

}  // namespace
