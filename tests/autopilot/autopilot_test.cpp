// The autopilot in the game's own level scene, with the traffic off so that only what a
// case puts in the truck's way is there: it stops at a red at the stop line and goes on at
// the green; it stops behind a vehicle in its lane and goes on when the lane is clear; put
// down beside a stop's bay it backs out, comes in again and the stop counts.
#include <cmath>
#include <string>

#include "autopilot/autopilot.h"
#include "level/game_control.h"
#include "missions/check_parking.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/minimap/map_target.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "scenes/scene_world.h"
#include "traffic/chowk_signal_manager.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class AutopilotLevel : public scenetest::SceneWorld {
 protected:
  void start(int level) {
    engine.prefs().setInt("levelno", level);
    engine.prefs().setInt("traffic", 2);  // off
    load("Level");
    frames(2);
    auto* control = engine.findObjectOfType<level::GameControl>(true);
    ASSERT_NE(control, nullptr);
    control->objectiveok();
    control->ButtonControl();
    pilot = engine.findObjectOfType<autopilot::Autopilot>(true);
    ASSERT_NE(pilot, nullptr);
    truck = engine.findWithTag("Player");
    ASSERT_NE(truck, nullptr);
    car = truck->getComponent<carcontroller::CarController>();
    pilot->engaged = true;
  }
  Vec3 nose() const { return truck->transform().position() + truck->transform().forward() * 4.7f; }
  float speed() const { return std::fabs(car->speed()); }
  // Frames until the truck has stood still for a second; false after `seconds`.
  bool comesToRest(double seconds) {
    int still = 0;
    return runUntil([&] { return (still = speed() < 0.3f ? still + 1 : 0) > 60; }, seconds);
  }
  // The crossing's heads held at one lamp each, its own cycle stopped.
  GameObject* crossing(const std::string& name) {
    GameObject* x = engine.find("City/Intersections/" + name);
    EXPECT_NE(x, nullptr) << name;
    if (auto* cycle = x ? x->getComponent<traffic::ChowkSignalManager>() : nullptr)
      cycle->setEnabled(false);
    return x;
  }
  static void show(GameObject* head, int lamp) {
    for (int l = 0; l < 3; ++l) head->child(l)->setActive(l == lamp);
  }
  static constexpr int kRed = 0, kGreen = 2;

  autopilot::Autopilot* pilot = nullptr;
  GameObject* truck = nullptr;
  carcontroller::CarController* car = nullptr;
};

TEST_F(AutopilotLevel, StopsAtARedAtTheStopLineAndGoesOnAtTheGreen) {
  // Level 6 starts heading east along Mill Street, 35 m short of Oak Avenue's stop line.
  start(6);
  GameObject* x = crossing("Oak Avenue x Mill Street");
  for (int h = 0; h < 4; ++h) show(x->child(h), kRed);
  GameObject* eastbound = x->child(1);
  const Vec3 line = eastbound->findChild("Stop Line")->transform().position();
  const float from = nose().x;
  ASSERT_TRUE(runUntil([&] { return speed() > 5; }, 10)) << "it drives off";
  ASSERT_TRUE(comesToRest(30));
  EXPECT_GT(nose().x - from, 25) << "driven up to the line";
  EXPECT_EQ(pilot->state, "stop at signal");
  EXPECT_GT(line.x - nose().x, 0.2f) << "short of the line";
  EXPECT_LT(line.x - nose().x, 4.0f) << "up at the line";
  // It waits as long as the red shows.
  run(15);
  EXPECT_LT(speed(), 0.3f);
  EXPECT_GT(line.x - nose().x, 0.2f);
  show(eastbound, kGreen);
  EXPECT_TRUE(runUntil([&] { return nose().x > line.x + 5; }, 10));
  EXPECT_EQ(pilot->redsRun, 0);
}

TEST_F(AutopilotLevel, StopsBehindAVehicleInItsLaneAndGoesOnWhenItLeaves) {
  start(6);
  GameObject* x = crossing("Oak Avenue x Mill Street");
  for (int h = 0; h < 4; ++h) show(x->child(h), kGreen);
  // A car standing in the truck's lane, its back 22 m ahead of the truck's nose.
  GameObject* other = engine.createObject("Standing Car");
  other->transform().setPosition({nose().x + 24, 0, truck->transform().position().z});
  auto* box = other->addComponent<physics::BoxCollider>();
  box->center = {0, 0.8f, 0};
  box->size = {4, 1.6f, 1.8f};
  other->addComponent<physics::Rigidbody>()->isKinematic = true;
  const float back = other->transform().position().x - 2;
  ASSERT_TRUE(runUntil([&] { return speed() > 5; }, 10)) << "it drives off";
  ASSERT_TRUE(comesToRest(30));
  EXPECT_EQ(pilot->state, "wait for vehicle");
  EXPECT_GT(back - nose().x, 2.0f) << "a gap behind the car";
  EXPECT_LT(back - nose().x, 8.0f) << "closed up behind it";
  engine.destroy(other);
  EXPECT_TRUE(runUntil([&] { return nose().x > back + 10; }, 15));
}

TEST_F(AutopilotLevel, BacksOutOfABayItMissedAndComesInAgain) {
  // Level 8's first target is its stop on East Avenue; the truck is put down beside the bay,
  // 1.2 m to its left, and stands there.
  start(8);
  auto* goal = engine.findObjectOfType<minimap::MapTarget>(true);
  ASSERT_NE(goal, nullptr);
  GameObject* stop = goal->target;
  ASSERT_NE(stop, nullptr);
  const Vec3 left = stop->transform().right() * -1.2f;
  truck->transform().setPosition(stop->transform().position() + left + Vec3{0, 0.1f, 0});
  truck->transform().setRotation(stop->transform().rotation());
  for (auto* body : truck->getComponentsInChildren<physics::Rigidbody>(true)) {
    body->velocity = Vec3::zero();
    body->angularVelocity = Vec3::zero();
  }
  const int boarded = missions::checkparking::passengerloadcount;
  // Backing out and in again, the stop counts: its marker goes and its passengers board.
  EXPECT_TRUE(runUntil([&] { return !stop->child(0)->activeSelf(); }, 90)) << pilot->state;
  EXPECT_GE(pilot->bayTries, 1);
  EXPECT_TRUE(runUntil([&] { return missions::checkparking::passengerloadcount > boarded; }, 30));
}

}  // namespace
