// A path destroyed under the cars that drive it: they no longer read a path, and going
// away later does not reach back into the freed path.
#include <gtest/gtest.h>

#include "platform/packages/packages_fixture.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"

namespace {

using PathGone = packagestest::PackageTest;

TEST_F(PathGone, CarsOfADestroyedPathStandAndLeaveSafely) {
  auto* path = engine.createObject("Path")->addComponent<waypoints::WaypointPath>();
  path->points = {{0, 0, 0}, {0, 0, 40}};
  path->loop = false;
  engine::GameObject* car = engine.createObject("Car");
  car->setActive(false);
  car->addComponent<waypoints::NavigationAgent>();
  auto* mover = car->addComponent<waypoints::NavigationMover>();
  mover->path = path;
  car->setActive(true);
  frames(10);
  ASSERT_EQ(path->movers().size(), 1u);

  engine.destroy(&path->gameObject());
  frames(1);
  EXPECT_EQ(mover->path.get(), nullptr);
  frames(10);
  car->setActive(false);  // leaves the path it joined: that one is gone
  engine.destroy(car);
  frames(1);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
