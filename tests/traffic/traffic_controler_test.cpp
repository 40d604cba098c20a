// AI cars near the player only: live as the scene set them for 2 s, then frozen (body
// kinematic, the four AI-car components off) until a "Player" vehicle comes into the
// trigger volume; a vehicle with two "Player" colliders counts once, in with its first
// and out with its last.
#include <gtest/gtest.h>

#include "platform/packages/ai-cars/ai_car_controller.h"
#include "platform/packages/ai-cars/ai_driver.h"
#include "platform/packages/ai-cars/self_righting.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "traffic/traffic_controler.h"
#include "traffic_world.h"

namespace {

using engine::Vec3;

class TrafficControlerTest : public traffictest::TrafficWorld {
 protected:
  void SetUp() override {
    TrafficWorld::SetUp();
    engine::GameObject* ground = engine.createObject("Ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<physics::BoxCollider>()->size = {400, 1, 400};
    car = engine.createObject("AI Car");
    car->transform().setPosition({0, 0.8f, 0});
    car->addComponent<physics::BoxCollider>()->size = {2, 1.5f, 4};
    auto* trigger = car->addChild("Trigger Volume")->addComponent<physics::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {20, 4, 20};
    body = car->addComponent<physics::Rigidbody>();
    parts[0] = car->addComponent<aicars::AiCarController>();
    parts[1] = car->addComponent<aicars::AiDriver>();
    parts[2] = car->addComponent<aicars::WaypointProgressTracker>();
    parts[3] = car->addComponent<aicars::SelfRighting>();
    control = car->addComponent<traffic::TrafficControler>();
  }
  // Awake: dynamic with all four parts on; frozen: kinematic with all four off.
  ::testing::AssertionResult awake(bool want) const {
    bool mixed = false;
    for (auto* p : parts) mixed |= p->enabled() != want;
    if (body->isKinematic == !want && !mixed) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "kinematic " << body->isKinematic << ", parts not all "
                                         << (want ? "on" : "off");
  }
  engine::GameObject* car = nullptr;
  physics::Rigidbody* body = nullptr;
  engine::Component* parts[4] = {};
  traffic::TrafficControler* control = nullptr;
};

TEST_F(TrafficControlerTest, LiveForTwoSecondsThenFrozen) {
  frames(95);  // 1.9 s
  EXPECT_TRUE(awake(true));
  frames(10);
  EXPECT_TRUE(awake(false));
  EXPECT_FALSE(control->isInvoking("ActiveNow"));
}

TEST_F(TrafficControlerTest, TheFreezeWaitsForTheGame) {
  frames(50);
  engine.setTimeScale(0);
  frames(200);
  EXPECT_TRUE(awake(true));
  engine.setTimeScale(1);
  frames(60);
  EXPECT_TRUE(awake(false));
}

TEST_F(TrafficControlerTest, ThePlayerWakesItAndItsLastColliderOutFreezesIt) {
  // The truck's cab collider reaches 3..5 m ahead of its body's centre (body ±3 m).
  engine::GameObject* truck = vehicle("Truck", {0, 1, -40}, true, true);
  frames(110);
  ASSERT_TRUE(awake(false));
  moveTo(truck, {0, 1, -14});  // only the cab inside
  frames(2);
  EXPECT_TRUE(awake(true));
  moveTo(truck, {0, 1, -8});  // both inside
  frames(2);
  moveTo(truck, {0, 1, -14});  // the body out, the cab still in
  frames(2);
  EXPECT_TRUE(awake(true));
  moveTo(truck, {0, 1, -40});
  frames(2);
  EXPECT_TRUE(awake(false));
}

TEST_F(TrafficControlerTest, FrozenAtTwoSecondsWithThePlayerInsideUntilTheNextEntry) {
  engine::GameObject* truck = vehicle("Truck", {0, 1, -6}, true);
  frames(110);
  EXPECT_TRUE(awake(false));
  frames(50);
  EXPECT_TRUE(awake(false));
  moveTo(truck, {0, 1, -40});
  frames(2);
  EXPECT_TRUE(awake(false));
  moveTo(truck, {0, 1, -6});
  frames(2);
  EXPECT_TRUE(awake(true));
}

TEST_F(TrafficControlerTest, OtherVehiclesDoNotWakeIt) {
  engine::GameObject* other = vehicle("Bus", {0, 1, -40}, false);
  frames(110);
  moveTo(other, {0, 1, -6});
  frames(3);
  EXPECT_TRUE(awake(false));
}

}  // namespace
