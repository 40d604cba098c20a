// Path cars: the mover hands the agent its cruising speed before anything starts, speed
// changes act at once, the car drives its path in scaled time, and the mover's own holds
// (a closed gate, a car ahead) leave the speed alone.
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/packages/packages_fixture.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"

namespace {

using engine::Vec3;
using packagestest::near3;
using waypoints::NavigationAgent;
using waypoints::NavigationMover;
using waypoints::WaypointPath;

// Speed read by a component that starts on the car: what it sees is the cruising speed.
class SpeedReader : public engine::Component {
 public:
  float seen = -1;
  void start() override { seen = getComponent<NavigationAgent>()->speed; }
};

class NavigationMoverTest : public packagestest::PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    path = engine.createObject("Path")->addComponent<WaypointPath>();
    path->points = {{0, 0, 0}, {0, 0, 40}, {40, 0, 40}};
    path->loop = false;
  }
  NavigationMover* car(const char* name, Vec3 at, float speed = 10) {
    engine::GameObject* o = engine.createObject(name);
    o->setActive(false);  // filled like a scene builder does, then woken
    o->transform().setPosition(at);
    o->addComponent<NavigationAgent>();
    auto* m = o->addComponent<NavigationMover>();
    m->path = path;
    m->moveSpeed = speed;
    o->setActive(true);
    return m;
  }
  WaypointPath* path = nullptr;
};

TEST_F(NavigationMoverTest, CruisingSpeedIsOnTheAgentBeforeAnythingStarts) {
  engine::GameObject* o = engine.createObject("Car");
  o->setActive(false);
  o->addComponent<NavigationAgent>()->speed = 1;
  auto* reader = o->addComponent<SpeedReader>();  // before the mover, so it starts first
  o->addComponent<NavigationMover>()->moveSpeed = 12.5f;
  o->setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(reader->seen, 12.5f);
}

TEST_F(NavigationMoverTest, DrivesItsPathInScaledTime) {
  NavigationMover* m = car("Car", {0, 0, 0});
  frames(1);  // start: heading for point 1
  Vec3 before = m->transform().position();
  frames(50);  // 1 s at 10 m/s
  EXPECT_NEAR((m->transform().position() - before).length(), 10, 0.3f);
  EXPECT_TRUE(near3(m->transform().forward(), {0, 0, 1}, 1e-3f));
  engine.setTimeScale(0);
  before = m->transform().position();
  frames(30);
  EXPECT_EQ(m->transform().position(), before);
  engine.setTimeScale(1);
  frames(400);  // to the end of the open path, where it stands
  EXPECT_TRUE(near3(m->transform().position(), {40, 0, 40}, 0.05f));
  EXPECT_EQ(m->currentPoint, 2);
}

TEST_F(NavigationMoverTest, ChangeOfSpeedActsAtOnce) {
  struct Case {
    const char* name;
    float speed;
    float metresIn1s;
  };
  const Case cases[] = {{"stopped", 0, 0}, {"slower", 4, 4}, {"faster", 15, 15}, {"backwards is a stop", -3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavigationMover* m = car(c.name, {0, 0, 0});
    frames(1);
    m->ChangeSpeed(c.speed);
    EXPECT_FLOAT_EQ(m->agent()->speed, c.speed);
    Vec3 before = m->transform().position();
    frames(50);
    EXPECT_NEAR((m->transform().position() - before).length(), c.metresIn1s, 0.3f);
    engine.destroy(&m->gameObject());
    frames(1);
  }
}

TEST_F(NavigationMoverTest, WaitsAtAClosedGateWithoutTouchingTheSpeed) {
  engine::GameObject* green = engine.createObject("Green");
  green->setActive(false);
  path->gates = {nullptr, green};
  NavigationMover* m = car("Car", {0, 0, 0});
  frames(300);
  EXPECT_TRUE(m->holding);
  EXPECT_TRUE(m->agent()->isStopped);
  EXPECT_FLOAT_EQ(m->agent()->speed, 10);
  EXPECT_NEAR(m->transform().position().z, 40, m->arriveRadius + 0.01f);
  // Someone sending the car on by speed does not open the gate.
  m->ChangeSpeed(10);
  frames(20);
  EXPECT_TRUE(m->holding);
  green->setActive(true);
  frames(2);
  EXPECT_FALSE(m->holding);
  frames(50);
  EXPECT_GT(m->transform().position().x, 5);
}

TEST_F(NavigationMoverTest, KeepsItsGapToTheCarAhead) {
  NavigationMover* front = car("Front", {0, 0, 20});
  NavigationMover* back = car("Back", {0, 0, 0});
  frames(1);
  front->ChangeSpeed(0);  // stopped by someone else
  frames(200);
  EXPECT_TRUE(back->holding);
  float between = front->transform().position().z - back->transform().position().z;
  EXPECT_NEAR(between, back->gap, 0.5f);
  EXPECT_FLOAT_EQ(back->agent()->speed, 10);
  front->ChangeSpeed(10);
  frames(60);
  EXPECT_FALSE(back->holding);
}

TEST_F(NavigationMoverTest, WithoutAPathOrAgentItOnlySaysSoOnce) {
  engine::GameObject* o = engine.createObject("Lost");
  o->addComponent<NavigationMover>();
  const std::size_t mark = engine::Log::total();
  frames(5);
  int said = 0;
  for (const engine::LogLine* l : engine::Log::since(mark)) said += l->text == "navigation mover on Lost: no agent";
  EXPECT_EQ(said, 1);
}

}  // namespace
