// The AI cars: the tracker's target runs a look-ahead distance on round a looping route,
// the driver follows it and stops short of a body ahead of any part of its front, a car on
// its side is set upright after 3 s, and each part does nothing while disabled.
#include <gtest/gtest.h>

#include "platform/packages/ai-cars/ai_car_controller.h"
#include "platform/packages/ai-cars/ai_driver.h"
#include "platform/packages/ai-cars/self_righting.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "platform/packages/packages_fixture.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace {

using engine::Vec3;
using packagestest::near3;

class AiCarsTest : public packagestest::PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    physics::install(engine);
    engine::GameObject* ground = engine.createObject("Ground");
    // A box 1 m high centred at -0.5 puts the surface at y = 0, so a car 1.4 m high stands on it
    // at y = 0.7.
    ground->transform().setPosition({0, -0.5f, 0});
    ground->addComponent<physics::BoxCollider>()->size = {600, 1, 600};
    route = engine.createObject("Route")->addComponent<waypoints::WaypointPath>();
    route->points = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}};  // 400 m round
  }
  // The fixture's pointers hold the parts of the car built last, so a test with several cars must
  // finish with one before making the next.
  engine::GameObject* car(Vec3 at) {
    engine::GameObject* o = engine.createObject("AI Car");
    o->transform().setPosition(at);
    o->addComponent<physics::BoxCollider>()->size = {2, 1.4f, 4};
    body = o->addComponent<physics::Rigidbody>();
    body->mass = 1200;
    controller = o->addComponent<aicars::AiCarController>();
    driver = o->addComponent<aicars::AiDriver>();
    tracker = o->addComponent<aicars::WaypointProgressTracker>();
    tracker->circuit = route;
    righting = o->addComponent<aicars::SelfRighting>();
    return o;
  }
  waypoints::WaypointPath* route = nullptr;
  physics::Rigidbody* body = nullptr;
  aicars::AiCarController* controller = nullptr;
  aicars::AiDriver* driver = nullptr;
  aicars::WaypointProgressTracker* tracker = nullptr;
  aicars::SelfRighting* righting = nullptr;
};

TEST_F(AiCarsTest, TargetRunsAheadRoundTheLoop) {
  engine::GameObject* o = car({0, 0.7f, 0});
  frames(1);
  EXPECT_NEAR(tracker->routeLength(), 400, 1e-3f);
  struct Case {
    Vec3 carAt;
    Vec3 target;  // lookAhead 12 m on
  };
  const Case cases[] = {{{0, 0.7f, 50}, {0, 0, 62}}, {{0, 0.7f, 95}, {7, 0, 100}}, {{100, 0.7f, 5}, {93, 0, 0}},
                        {{95, 0.7f, 0}, {83, 0, 0}}};
  // One tracker serves all rows, which go forward along the route; the lap check below relies on
  // that. From {0, 0.7, 95}, 95 + 12 = 107 m is 7 m past the first corner. From {100, 0.7, 5}, 295
  // + 12 = 307 m is 7 m along the last side, at x = 93.
  for (const Case& c : cases) {
    o->transform().setPosition(c.carAt);
    for (auto* p : {static_cast<engine::Component*>(controller), static_cast<engine::Component*>(driver)})
      p->setEnabled(false);
    // With driver and controller off and the body kinematic, the car stays where the row puts it.
    body->isKinematic = true;
    frames(1);
    EXPECT_TRUE(near3(tracker->target, c.target, 0.05f));
  }
  // Past the start again: progress goes on into the second lap.
  o->transform().setPosition({0, 0.7f, 3});
  frames(1);
  EXPECT_GT(tracker->progressDistance, 400);
  // 3 m into the second lap is 403 m; 12 m on is 415, which wraps to 15 m from the start.
  EXPECT_TRUE(near3(tracker->target, {0, 0, 15}, 0.05f));
}

TEST_F(AiCarsTest, DrivesItsRouteAndStopsShortOfABodyAhead) {
  car({0, 0.7f, 0});
  engine::GameObject* wall = engine.createObject("Parked Van");
  wall->transform().setPosition({0, 1, 70});
  wall->addComponent<physics::BoxCollider>()->size = {3, 2, 1};
  frames(800);  // 16 s
  // Adds half the car's 4 m length, which holds while it faces along +z, as on the first side. The
  // van's near face is at 70 - 0.5 = 69.5.
  const float front = body->transform().position().z + 2;
  EXPECT_GT(front, 60);
  EXPECT_LT(front, 69.5f);
  EXPECT_NEAR(controller->forwardSpeed(), 0, 0.3f);
  // Gone: it drives on round the bend.
  engine.destroy(wall);
  frames(600);
  // The first corner is at 100 m, so 110 means the bend was taken.
  EXPECT_GT(tracker->progressDistance, 110);
}

TEST_F(AiCarsTest, StandsShortOfABodyAcrossAnyPartOfItsFront) {
  struct Case {
    const char* name;
    float vanX;  // m across the lane from the car's centre line; the car is 2 m wide
    bool stands;
  };
  // The van is 1 m wide: at 1.3 it spans 0.8 to 1.8 and overlaps the car's side by 0.2 m, which a
  // probe from the middle alone would miss. At 2.6 it starts at 2.1, 1.1 m clear.
  const Case cases[] = {
      {"across its middle", 0, true},
      {"across its left corner only", -1.3f, true},
      {"across its right corner only", 1.3f, true},
      {"beside it, clear of its side", 2.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* o = car({0, 0.7f, 0});
    engine::GameObject* van = engine.createObject("Parked Van");
    van->transform().setPosition({c.vanX, 1, 40});
    van->addComponent<physics::BoxCollider>()->size = {1, 2, 1};
    frames(600);  // 12 s
    const float front = body->transform().position().z + 2;
    if (c.stands) {
      EXPECT_GT(front, 30);
      // The van's near face is at 39.5, so this asks for a gap of more than 2.5 m.
      EXPECT_LT(front, 37) << "stands short of it rather than against it";
      EXPECT_NEAR(controller->forwardSpeed(), 0, 0.3f);
    } else {
      EXPECT_GT(tracker->progressDistance, 45) << "drives on past it";
    }
    // The next row uses the same places, so both must go first. The fixture's pointers refer to
    // the destroyed car until car() sets them again.
    engine.destroy(van);
    engine.destroy(o);
    frames(1);
  }
}

TEST_F(AiCarsTest, ACarOnItsSideIsUprightAfterThreeSeconds) {
  engine::GameObject* o = car({20, 1.2f, 20});
  controller->setEnabled(false);
  driver->setEnabled(false);
  o->transform().setEulerAngles({0, 30, 90});
  // Just short of the 3 s limit; the 20 frames after it make 3.2 s, just past it.
  frames(140);  // 2.8 s
  EXPECT_TRUE(righting->tipped());
  frames(20);
  EXPECT_FALSE(righting->tipped());
  // Righting takes away the roll but must keep the heading of 30 degrees.
  EXPECT_NEAR(o->transform().eulerAngles().y, 30, 1);
}

TEST_F(AiCarsTest, DisabledPartsDoNothing) {
  engine::GameObject* o = car({20, 1.2f, 20});
  for (engine::Component* p : std::initializer_list<engine::Component*>{controller, driver, tracker, righting})
    p->setEnabled(false);
  o->transform().setEulerAngles({0, 0, 90});
  // 6 s, twice the righting time. tipped() is still expected to answer while its part is disabled.
  frames(300);
  EXPECT_TRUE(righting->tipped());
  EXPECT_FLOAT_EQ(tracker->progressDistance, 0);
  EXPECT_FLOAT_EQ(controller->throttle, 0);
}

}  // namespace
