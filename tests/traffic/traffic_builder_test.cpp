// Path cars as the traffic builder places them: each starts facing the way it drives, also
// when it starts on the point it heads for, so that a car waiting at a gate never takes the
// car queued behind it for one ahead; a path car stands for any vehicle across its lane,
// whoever drives it, and drives past what only stands beside it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "traffic/traffic_builder.h"
#include "traffic_world.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class PathCarTest : public traffictest::TrafficWorld {
 protected:
  // A square loop driven south, east, north, then west (m): (0, 40), (0, 0), (40, 0), (40, 40).
  GameObject* loop() {
    path.name = "Square";
    path.points = {{0, 40}, {0, 0}, {40, 0}, {40, 40}};
    GameObject* o = engine.createObject(path.name);
    auto* route = o->addComponent<waypoints::WaypointPath>();
    for (Vec2 p : path.points) route->points.push_back({p.x, 0, p.y});
    return o;
  }
  // Built the way the level builds it: the car wakes once it is wired.
  GameObject* car(GameObject& on, Vec2 at, int next) {
    GameObject* made = nullptr;
    engine.build(*scene, [&](engine::Scene&) { made = traffic::addPathCar(on, path, {at, next}); });
    return made;
  }

  traffic::TrafficPath path;
};

TEST_F(PathCarTest, StartsFacingTheWayItDrives) {
  struct Case {
    const char* name;
    Vec2 at;
    int next;
    Vec3 facing;
  };
  const Case cases[] = {
      {"between two points", {20, 0}, 2, {1, 0, 0}},
      {"half a metre short of its next point", {39.5f, 0}, 2, {1, 0, 0}},
      {"on its next point, a corner: along the leg that brought it", {40, 0}, 2, {1, 0, 0}},
      {"on its next point, on a straight", {0, 0}, 1, {0, 0, -1}},
      {"on the first point of the loop: the leg from the last", {0, 40}, 0, {-1, 0, 0}},
  };
  GameObject* square = loop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 f = car(*square, c.at, c.next)->transform().forward();
    EXPECT_NEAR(f.x, c.facing.x, 1e-4);
    EXPECT_NEAR(f.z, c.facing.z, 1e-4);
  }
}

TEST_F(PathCarTest, ACarWaitingOnItsGateGoesOnAtGreenWithACarQueuedBehind) {
  GameObject* square = loop();
  GameObject* green = engine.createObject("Green");
  green->setActive(false);
  square->getComponent<waypoints::WaypointPath>()->gates = {nullptr, green};
  GameObject* first = car(*square, {0, 0}, 1);
  GameObject* second = car(*square, {0, 7}, 1);  // within the gap behind it
  run(2);
  // Both may roll one frame before their movers first hold them.
  EXPECT_NEAR(first->transform().position().x, 0, 0.5) << "waits for the gate";
  EXPECT_NEAR(second->transform().position().z, 7, 0.5) << "waits behind the first";
  green->setActive(true);
  run(3);
  EXPECT_GT(first->transform().position().x, 10) << "gone east at green";
  EXPECT_LT(second->transform().position().z, 1) << "followed it to the gate";
}

TEST_F(PathCarTest, StandsForAnyVehicleAcrossItsLaneAndPassesOnlyWhatStandsBesideIt) {
  struct Case {
    const char* name;
    float across;        // m right of the lane's centre line
    bool kinematic;      // else a dynamic body held in place
    const char* tag;
    bool stands;
  };
  const Case cases[] = {
      {"a frozen AI car", 0, true, "Untagged", true},
      {"a car of another path", 0, true, "trafic", true},
      {"the player's truck", 0, false, "Player", true},
      {"a car half across the lane", 1.6f, true, "Untagged", true},
      {"a car in the next lane", 7, true, "Untagged", false},
  };
  GameObject* square = loop();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The car heads south from (0, 30) down the square's first leg; the vehicle stands at z 10.
    GameObject* pathCar = car(*square, {0, 30}, 1);
    GameObject* other = engine.createObject("Other");
    other->setTag(c.tag);
    other->transform().setPosition({-c.across, 0.05f, 10});
    auto* box = other->addComponent<physics::BoxCollider>();
    box->center = {0, 0.8f, 0};
    box->size = {2, 1.5f, 4.4f};
    auto* rb = other->addComponent<physics::Rigidbody>();
    rb->isKinematic = c.kinematic;
    rb->useGravity = false;
    rb->freezePositionX = rb->freezePositionY = rb->freezePositionZ = true;
    run(6);
    const float z = pathCar->transform().position().z;
    if (c.stands) {
      // Its front (2.2 m ahead of its centre) stays clear of the vehicle's back at z 12.2.
      EXPECT_GT(z, 12.2f + 2.2f) << "drove into it";
      EXPECT_LT(z, 12.2f + 2.2f + 10.5f) << "stood too far back";
    } else {
      EXPECT_LT(z, 5) << "drove past";
    }
    engine.destroy(pathCar);
    engine.destroy(other);
    run(0.1f);
  }
}

}  // namespace
