// The walkers' path mover: it walks in scaled time from where it stands to its start point
// and on to the path's end (backwards with reverse), raises each waypoint's events once per
// arrival, stops where it is told, and keeps the last waypoint reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/packages/packages_fixture.h"
#include "platform/packages/waypoints/path_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"

namespace {

using engine::Vec3;
using packagestest::near3;
using waypoints::PathMover;
using waypoints::WaypointPath;

class PathMoverTest : public packagestest::PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    engine::GameObject* road = engine.createObject("Path");
    road->transform().setPosition({10, 0, 0});  // points are in the path's own space
    path = road->addComponent<WaypointPath>();
    path->points = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 4}};
    path->loop = false;
    walker = engine.createObject("Walker");
    walker->transform().setPosition({10, 0, 0});
    mover = walker->addComponent<PathMover>();
    mover->pathContainer = path;
    mover->speed = 2;  // m/s: one segment a second
    for (int i = 0; i < 4; ++i)
      mover->addWaypointEvent(i, [this, i] { reached.push_back(std::to_string(i)); });
    mover->addWaypointEvent(PathMover::kLastWaypoint, [this] { reached.push_back("last"); });
  }
  WaypointPath* path = nullptr;
  engine::GameObject* walker = nullptr;
  PathMover* mover = nullptr;
  std::vector<std::string> reached;
};

TEST_F(PathMoverTest, WalksThePathInOrderAndStopsAtItsEnd) {
  struct Case {
    const char* name;
    int startPoint;
    bool reverse;
    std::vector<std::string> events;
    Vec3 endsAt;  // world
    int current;
  };
  const Case cases[] = {
      {"forwards from 0", 0, false, {"0", "1", "2", "3", "last"}, {12, 0, 4}, 3},
      {"backwards from 2", 2, true, {"2", "1", "0"}, {10, 0, 0}, 0},
      {"a start past the end: the last point", 9, true, {"3", "last", "2", "1", "0"}, {10, 0, 0}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    reached.clear();
    walker->transform().setPosition({10, 0, 0});
    mover->startPoint = k.startPoint;
    mover->reverse = k.reverse;
    mover->StartMove();
    frames(400);
    EXPECT_EQ(reached, k.events);
    EXPECT_TRUE(near3(walker->transform().position(), k.endsAt, 1e-4f));
    EXPECT_EQ(mover->currentWaypoint(), k.current);
    EXPECT_FALSE(mover->moving());
  }
}

TEST_F(PathMoverTest, StandsStillWhilePausedAndWhereItIsStopped) {
  mover->StartMove();
  frames(25);  // 0.5 s: halfway along the first segment
  const Vec3 halfway = walker->transform().position();
  EXPECT_TRUE(near3(halfway, {10, 0, 1}, 0.05f));
  engine.setTimeScale(0);
  frames(50);
  EXPECT_EQ(walker->transform().position(), halfway);
  engine.setTimeScale(1);
  mover->Stop();
  frames(50);
  EXPECT_EQ(walker->transform().position(), halfway);
  EXPECT_EQ(mover->currentWaypoint(), 0);
  mover->setEnabled(false);
  mover->StartMove();
  frames(50);
  EXPECT_EQ(walker->transform().position(), halfway);  // a disabled mover does not walk
}

TEST_F(PathMoverTest, AnEventThatStopsAndDisablesTheMoverEndsTheWalkThere) {
  mover->addWaypointEvent(1, [this] {
    mover->Stop();
    mover->setEnabled(false);
  });
  mover->StartMove();
  frames(200);
  EXPECT_EQ(reached, (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(near3(walker->transform().position(), {10, 0, 2}, 1e-4f));
  EXPECT_EQ(mover->currentWaypoint(), 1);
}

TEST_F(PathMoverTest, WithoutWaypointsItStaysPut) {
  path->points.clear();
  mover->StartMove();
  frames(20);
  EXPECT_FALSE(mover->moving());
  EXPECT_TRUE(reached.empty());
}

}  // namespace
