// The way to the target: both maps mark the level's bay (the refinery on filling levels,
// a pump on delivery levels), the corner map points to it from its rim while it lies beyond
// the corner map, both maps draw the route to it, and the HUD shows an arrow along the route
// and the distance left along it. Whoever sets another target (the missions' stops) moves
// all of them.
#include <cmath>
#include <string>

#include "level/route_guide.h"
#include "level/route_line.h"
#include "level/target_pointer.h"
#include "platform/engine/game_object.h"
#include "platform/packages/minimap/map_target.h"
#include "platform/packages/minimap/mini_map.h"
#include "platform/ui/graphic.h"
#include "scene_world.h"

namespace {

using engine::Vec3;
using level::TargetPointer;

TEST(TargetPointerMath, BearingIsClockwiseFromTheHeading) {
  struct Case {
    Vec3 heading, towards;
    float degrees;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 0, 5}, 0},     {{0, 0, 1}, {5, 0, 0}, 90},   {{0, 0, 1}, {-5, 0, 0}, -90},
      {{1, 0, 0}, {0, 0, 1}, -90},   {{0, 0, 1}, {3, 0, 3}, 45},   {{0, 0, -1}, {0, 0, -2}, 0},
      {{0, 0, 1}, {0, 7, 4}, 0},  // height does not count
  };
  for (const Case& c : cases) EXPECT_NEAR(TargetPointer::bearing(c.heading, c.towards), c.degrees, 1e-3);
  EXPECT_NEAR(std::fabs(TargetPointer::bearing({0, 0, 1}, {0, 0, -1})), 180, 1e-3);
  EXPECT_EQ(TargetPointer::format(84.6f), "85 m");
  EXPECT_EQ(TargetPointer::format(0.2f), "0 m");
}

class LevelTarget : public scenetest::SceneWorld {
 protected:
  void start(int level) {
    engine.prefs().setInt("levelno", level);
    load("Level");
    frames(2);
    goal = engine.findObjectOfType<minimap::MapTarget>(true);
    pointer = engine.findObjectOfType<TargetPointer>(true);
    route = engine.findObjectOfType<level::RouteGuide>(true);
    line = engine.findObjectOfType<level::RouteLine>(true);
    ASSERT_NE(goal, nullptr);
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(route, nullptr);
    ASSERT_NE(line, nullptr);
  }
  engine::GameObject* levelTarget(int level) {
    return engine.find("LevelManager/Level " + std::to_string(level) + "/target");
  }
  minimap::MapTarget* goal = nullptr;
  TargetPointer* pointer = nullptr;
  level::RouteGuide* route = nullptr;
  level::RouteLine* line = nullptr;
};

TEST_F(LevelTarget, TheLevelsBayIsMarkedOnBothMapsAndOnTheHud) {
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    start(level);
    ASSERT_NE(levelTarget(level), nullptr);
    EXPECT_EQ(goal->target, levelTarget(level));
    const Vec3 at = goal->target->transform().position();
    const Vec3 marker = goal->marker->transform().position();
    EXPECT_TRUE(goal->marker->activeInHierarchy());
    EXPECT_FLOAT_EQ(marker.x, at.x);
    EXPECT_FLOAT_EQ(marker.z, at.z);
    EXPECT_GT(marker.y, at.y + 30) << "above the player's own marker";
    ASSERT_NE(goal->player(), nullptr);
    EXPECT_TRUE(pointer->panel->activeInHierarchy());
    // The distance is the route's: never shorter than the crow flies.
    ASSERT_TRUE(route->hasRoute());
    const float metres = goal->groundDistance(goal->player()->transform().position());
    EXPECT_EQ(pointer->distanceText->text, TargetPointer::format(route->remaining));
    EXPECT_GE(route->remaining, metres - 1);
    // Both maps draw it: a strip per stretch, above the markers, under the corner map's camera.
    EXPECT_EQ(line->segments, static_cast<int>(route->route().points.size()) - 1);
    EXPECT_GT(line->height, goal->markerHeight);
    EXPECT_LT(line->height, goal->miniMap->height);
  }
}

TEST_F(LevelTarget, TheArrowPointsAlongTheRouteNotAtTheTarget) {
  // Level 1 starts heading north up Pine Avenue; the refinery lies far off to the north-west,
  // and the route's first turn is 275 m straight ahead.
  start(1);
  engine::GameObject* truck = goal->player();
  const Vec3 towardsTarget = goal->target->transform().position() - truck->transform().position();
  const float atTarget = TargetPointer::bearing(truck->transform().forward(), towardsTarget);
  ASSERT_LT(atTarget, -30);
  const float arrow = -pointer->arrow->transform().localEulerAngles().z;
  EXPECT_NEAR(std::remainder(arrow, 360.0f), 0, 3);
  // Turned to face east, off the route's direction: the arrow points back to the left, up
  // the road, and the route is still the one it was (the truck has not left it).
  const int searches = route->searches;
  truck->transform().setRotation(engine::Quat::euler(0, 90, 0));
  frames();
  EXPECT_NEAR(std::remainder(-pointer->arrow->transform().localEulerAngles().z, 360.0f), -90, 3);
  EXPECT_EQ(route->searches, searches);
  // Far off the route: it is searched again from where the truck is now.
  truck->transform().setPosition(truck->transform().position() + Vec3{-100, 0, 0});
  truck->transform().setRotation(engine::Quat::euler(0, 0, 0));
  frames();
  EXPECT_EQ(route->searches, searches + 1);
  ASSERT_TRUE(route->hasRoute());
  const engine::Vec2 first = route->route().points.front();
  EXPECT_NEAR(first.x, truck->transform().position().x, 0.5f);
}

// A tanker needs warning of a turn: from 70 m before it the arrow leans the turn's way,
// while far from it the arrow points straight up the road.
TEST_F(LevelTarget, TheArrowLeansIntoTheNextTurnWellBeforeIt) {
  start(1);  // north up Pine Avenue, the first turn (to the west) 275 m ahead
  engine::GameObject* truck = goal->player();
  ASSERT_TRUE(route->hasRoute());
  const level::Route path = route->route();
  const float turn = path.nextTurn(0);
  struct Case {
    float before;  // m before the turn
    float least, most;  // the arrow's bearing, degrees clockwise
  };
  const Case cases[] = {{150, -3, 3}, {60, -60, -8}, {30, -75, -15}};
  for (const Case& c : cases) {
    const engine::Vec2 p = path.pointAt(turn - c.before);
    truck->transform().setPosition({p.x, truck->transform().position().y, p.y});
    truck->transform().setRotation(engine::Quat::euler(0, 0, 0));
    frames();
    const float arrow = std::remainder(-pointer->arrow->transform().localEulerAngles().z, 360.0f);
    EXPECT_GE(arrow, c.least) << c.before << " m before the turn";
    EXPECT_LE(arrow, c.most) << c.before << " m before the turn";
  }
}

TEST_F(LevelTarget, RimPointerWhileTheTargetIsBeyondTheCornerMapOnly) {
  start(1);
  engine::GameObject* player = goal->player();
  const float rim = goal->miniMap->viewSize * goal->rimFraction;
  // Far away: the pointer stands on the rim, on the line to the target.
  engine::GameObject* far = engine.createObject("Far Goal");
  far->transform().setPosition(player->transform().position() + Vec3{rim * 3, 0, 0});
  goal->target = far;
  frames();
  ASSERT_TRUE(goal->edgePointer->activeSelf());
  const Vec3 p = goal->edgePointer->transform().position() - player->transform().position();
  EXPECT_NEAR(p.x, rim, 0.5f);
  EXPECT_NEAR(p.z, 0, 0.5f);
  EXPECT_EQ(pointer->distanceText->text, TargetPointer::format(rim * 3));
  // Within the corner map: no pointer, the marker is in view.
  far->transform().setPosition(player->transform().position() + Vec3{rim * 0.5f, 0, 0});
  frames();
  EXPECT_FALSE(goal->edgePointer->activeSelf());
  // The full map open (the corner map hidden): no rim pointer either.
  far->transform().setPosition(player->transform().position() + Vec3{rim * 3, 0, 0});
  goal->miniMap->gameObject().setActive(false);
  frames();
  EXPECT_FALSE(goal->edgePointer->activeSelf());
  EXPECT_TRUE(goal->marker->activeSelf());
  // No target: nothing shown.
  goal->miniMap->gameObject().setActive(true);
  goal->target = nullptr;
  pointer->levels = nullptr;  // or it takes the level's bay again
  frames();
  EXPECT_FALSE(goal->marker->activeSelf());
  EXPECT_FALSE(goal->edgePointer->activeSelf());
  EXPECT_FALSE(pointer->panel->activeSelf());
}

}  // namespace
