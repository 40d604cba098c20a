// A path car and the player ahead: the first of the centre, left and right rays that hits
// decides; the player stops the car and keeps it stopped, anything else sends it on at its
// cruising speed, the player leaving logs the speed once; the car's own colliders are not
// in the way; the mover's signal hold is neither cancelled by it nor cancels it.
#include <gtest/gtest.h>

#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "traffic/detect_player_ahead.h"
#include "traffic_world.h"

namespace {

using engine::Vec3;
using traffic::DetectPlayerAhead;

constexpr float kCruise = 8;

class DetectPlayerAheadTest : public traffictest::TrafficWorld {
 protected:
  void SetUp() override {
    TrafficWorld::SetUp();
    path = engine.createObject("Path")->addComponent<waypoints::WaypointPath>();
    path->points = {{0, 0, 0}, {0, 0, 300}};
    path->loop = false;
    engine::GameObject* car = engine.createObject("Car");
    car->setActive(false);
    car->setTag("trafic");
    car->addComponent<physics::BoxCollider>()->size = {2, 1.5f, 4};
    engine::GameObject* bumper = car->addChild("Bumper");  // in front of the ray origins
    bumper->transform().setLocalPosition({0, 1, 3.2f});
    bumper->addComponent<physics::BoxCollider>()->size = {2.4f, 0.4f, 0.3f};
    car->addComponent<physics::Rigidbody>()->isKinematic = true;
    agent = car->addComponent<waypoints::NavigationAgent>();
    mover = car->addComponent<waypoints::NavigationMover>();
    mover->path = path;
    mover->moveSpeed = kCruise;
    detect = car->addComponent<DetectPlayerAhead>();
    const char* names[] = {"Center", "Left", "Right"};
    float xs[] = {0, -1, 1};
    engine::GameObject* origins[3];
    for (int i = 0; i < 3; ++i) {
      origins[i] = car->addChild(names[i]);
      origins[i]->transform().setLocalPosition({xs[i], 1, 2.9f});
    }
    setOrigins(origins[1], origins[2], origins[0]);
    car->setActive(true);
    frames(1);
  }
  void setOrigins(engine::GameObject* l, engine::GameObject* r, engine::GameObject* c) {
    detect->left = l;
    detect->right = r;
    detect->center = c;
  }
  float prevspeed() const { return std::get<float>(DetectPlayerAhead::staticType().field("prevspeed")->get(detect)); }
  // A thin post ahead of the car in the lane of one ray (x = 0 centre, -1 left, 1 right).
  // A post with a body (a vehicle, to the car's mover) unless it is scenery.
  engine::GameObject* post(const char* name, float x, float ahead, bool player, bool body = true) {
    engine::GameObject* p = engine.createObject(name);
    if (player) p->setTag("Player");
    p->transform().setPosition(carAt() + Vec3{x, 1, ahead});
    p->addComponent<physics::BoxCollider>()->size = {0.5f, 2, 0.5f};
    if (body) p->addComponent<physics::Rigidbody>()->isKinematic = true;
    return p;
  }
  Vec3 carAt() const { return detect->transform().position(); }

  waypoints::WaypointPath* path = nullptr;
  waypoints::NavigationAgent* agent = nullptr;
  waypoints::NavigationMover* mover = nullptr;
  DetectPlayerAhead* detect = nullptr;
};

TEST_F(DetectPlayerAheadTest, StartsWithTheCruisingSpeedTheMoverGave) { EXPECT_FLOAT_EQ(prevspeed(), kCruise); }

TEST_F(DetectPlayerAheadTest, ThePlayerInAnyRayStopsTheCarAndKeepsItStopped) {
  struct Case {
    const char* ray;
    float x;
  };
  for (const Case& c : {Case{"centre", 0}, Case{"left", -1}, Case{"right", 1}}) {
    SCOPED_TRACE(c.ray);
    engine::GameObject* player = post("Truck", c.x, 7, true);
    frames(2);
    EXPECT_FLOAT_EQ(agent->speed, 0);
    const Vec3 stoppedAt = carAt();
    remark();
    frames(30);  // no creeping on every other frame
    EXPECT_FLOAT_EQ(agent->speed, 0);
    EXPECT_EQ(carAt(), stoppedAt);
    EXPECT_EQ(count("speeeeed : 0"), 0);
    // The player drives off: the car goes on and says once at what speed it stood.
    engine.destroy(player);
    frames(3);
    EXPECT_FLOAT_EQ(agent->speed, kCruise);
    EXPECT_EQ(count("speeeeed : 0"), 1);
    frames(20);
    EXPECT_EQ(count("speeeeed : 0"), 1);
  }
}

TEST_F(DetectPlayerAheadTest, OnlyTheFirstRayThatHitsIsTagTested) {
  post("Wall", 0, 4, false);       // centre ray: a wall first
  post("Truck", -1, 7, true);      // left ray: the player
  frames(5);
  EXPECT_FLOAT_EQ(agent->speed, kCruise);
}

TEST_F(DetectPlayerAheadTest, AWallSendsOnACarStoppedBySomethingElse) {
  mover->ChangeSpeed(0);  // held by the truck's trigger volume
  frames(5);
  EXPECT_FLOAT_EQ(agent->speed, 0);  // nothing ahead: nothing happens
  post("Wall", 1, 8, false);
  frames(2);
  EXPECT_FLOAT_EQ(agent->speed, kCruise);
}

TEST_F(DetectPlayerAheadTest, APlayerBeyondTenMetresIsNotSeen) {
  post("Truck", 0, 14.5f, true);
  frames(2);
  EXPECT_FLOAT_EQ(agent->speed, kCruise);
}

TEST_F(DetectPlayerAheadTest, TheSignalHoldAndTheSpeedStayApart) {
  engine::GameObject* green = engine.createObject("Green Lamp");
  green->setActive(false);
  path->points = {{0, 0, 0}, {0, 0, 12}, {0, 0, 300}};
  path->gates = {nullptr, green};
  mover->start();
  frames(150);
  EXPECT_TRUE(mover->holding);
  const Vec3 heldAt = carAt();
  post("Wall", 0, 6, false, false);  // sends the car on by speed: it stays held
  frames(10);
  EXPECT_FLOAT_EQ(agent->speed, kCruise);
  EXPECT_EQ(carAt(), heldAt);
  green->setActive(true);
  frames(3);
  EXPECT_FALSE(mover->holding);
  EXPECT_GT(carAt().z, heldAt.z);
}

TEST_F(DetectPlayerAheadTest, AMissingRayOriginIsSkipped) {
  setOrigins(nullptr, nullptr, nullptr);
  post("Truck", 0, 7, true);
  frames(5);
  EXPECT_FLOAT_EQ(agent->speed, kCruise);
  int said = 0;
  for (const std::string& l : logged()) said += l == "DetectPlayerAhead on Car: a ray origin is missing";
  EXPECT_EQ(said, 1);
}

}  // namespace
