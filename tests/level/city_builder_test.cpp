#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game-state/run_mode.h"
#include "level/city_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/car-controller/camera_keep_out.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Counts what a falling body touches, by the other side's tag.
class TagRecorder : public engine::Component {
 public:
  std::vector<std::string> triggers, collisions;
  void onTriggerEnter(physics::Collider& o) override { triggers.push_back(o.gameObject().tag()); }
  void onCollisionEnter(const physics::Collision& c) override { collisions.push_back(c.collider->gameObject().tag()); }
};

class CityBuilderTest : public testsupport::WorldFixture {
 protected:
  // A fatal ASSERT cannot be used in a constructor, so the load result is stored unchecked and the
  // tests that need the content assert load.ok() first.
  CityBuilderTest() {
    physics::install(engine);
    engine.newEmptyScene();
    load = level::loadCityContent(HW_CITY_FILE);
  }

  // The position is the box's centre. With an edge of 2 it comes to rest 1 above whatever holds
  // it, which is where the height of 1 in the road check comes from.
  GameObject* dropBox(Vec3 at) {
    GameObject* o = engine.createObject("Probe");
    o->transform().setPosition(at);
    o->addComponent<physics::BoxCollider>()->size = {2, 2, 2};
    o->addComponent<physics::Rigidbody>()->mass = 100;
    o->addComponent<TagRecorder>();
    return o;
  }
  level::CityLoad load;
};

TEST_F(CityBuilderTest, HeadingNinetyFacesEast) {
  // Heading 90 has to turn forward into (1, 0, 0), so +x is east.
  Vec3 f = level::headingRotation(90) * Vec3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST_F(CityBuilderTest, LevelObjectsHoldStartPointsAndTheirTarget) {
  ASSERT_TRUE(load.ok());
  GameObject* levels = engine.createObject("Levels");
  level::buildLevelObjects(*levels, load.content);
  // Fatal, because the loop below indexes both the children and the content by the same i.
  ASSERT_EQ(levels->childCount(), 15);
  for (int i = 0; i < 15; ++i) {
    GameObject* lv = levels->child(i);
    const auto& data = load.content.levels[i];
    // Levels are built switched off.
    EXPECT_FALSE(lv->activeSelf());
    // The start point is found by its place as child 0, while "truckpos" and "target" are found by
    // name, so a new child must not be put before it.
    ASSERT_NE(lv->child(0), nullptr);
    Vec3 start = lv->child(0)->transform().position();
    EXPECT_FLOAT_EQ(start.x, data.start.at.x);
    // Content points are flat: their y is the world's z.
    EXPECT_FLOAT_EQ(start.z, data.start.at.y);
    GameObject* free = lv->findChild("truckpos");
    ASSERT_NE(free, nullptr);
    EXPECT_FLOAT_EQ(free->transform().position().x, data.truckpos.at.x);
    GameObject* target = lv->findChild("target");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->tag(), "pumpparking");
    auto* trigger = target->getComponent<physics::BoxCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FLOAT_EQ(target->transform().position().x, load.content.targetBay(data).at.x);
  }
}

TEST_F(CityBuilderTest, WaterIsATriggerAndObstaclesAreSolidAndTaggedOver) {
  ASSERT_TRUE(load.ok());
  level::buildCity(*engine.activeScene(), load.content);
  const auto& lake = load.content.water[0];
  // Dropped over the middle of the lake's rectangle, so the box enters well away from its edges.
  GameObject* wet = dropBox({(lake.min.x + lake.max.x) / 2, 3, (lake.min.y + lake.max.y) / 2});
  const auto& ob = load.content.obstacles[0];
  // The box reaches 1 below its centre, so it starts 0.5 above the obstacle's top: for a height of
  // 1 the centre is at 2.5 and the underside at 1.5.
  GameObject* bump = dropBox({ob.pose.at.x, ob.size.y + 1.5f, ob.pose.at.y});
  GameObject* road = dropBox({-50, 2, 0});
  run(1.5);
  auto* w = wet->getComponent<TagRecorder>();
  EXPECT_NE(std::find(w->triggers.begin(), w->triggers.end(), "water"), w->triggers.end());
  auto* b = bump->getComponent<TagRecorder>();
  EXPECT_NE(std::find(b->collisions.begin(), b->collisions.end(), "over"), b->collisions.end());
  // On the road nothing but the ground is touched, and the ground holds the body up.
  auto* r = road->getComponent<TagRecorder>();
  EXPECT_TRUE(r->triggers.empty());
  // The ground may report a collision under its own tag, so the list is not expected to be empty;
  // just "over" is ruled out.
  for (const auto& t : r->collisions) EXPECT_NE(t, "over");
  EXPECT_NEAR(road->transform().position().y, 1, 0.1);
}

// The truck cannot leave the slab: a barrier stands on every side, in the way of anything
// driving out at wheel height; anything that still falls beyond it enters the "offroad"
// trigger under the ground (which fails the level).
TEST_F(CityBuilderTest, BarrierAroundTheCityAndAFailVolumeUnderIt) {
  ASSERT_TRUE(load.ok());
  level::buildCity(*engine.activeScene(), load.content);
  // No simulation step has run in this test yet, so the poses of the new colliders are handed to
  // physics before the rays are cast.
  physics::Physics::syncTransforms(engine);
  const float h = load.content.groundHalfSize;
  for (Vec3 way : {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{0, 0, 1}, Vec3{0, 0, -1}}) {
    // From well inside the city, at a wheel's and at a cab's height, towards the edge.
    for (float height : {0.5f, 1.4f}) {
      // The ray starts 20 inside the edge and is 30 long. With a half size of 200 it would run
      // from 180 to 210, so a barrier has to stop it by 200.
      const Vec3 from = way * (h - 20) + Vec3{0, height, 0};
      physics::RaycastHit hit;
      // Triggers are ignored so that a trigger volume cannot pass for the solid barrier.
      ASSERT_TRUE(physics::Physics::raycast(engine, from, way, hit, 30, physics::QueryTriggers::Ignore))
          << way.x << "," << way.z << " at " << height << " m";
      EXPECT_LE(hit.distance, 20.0f) << "stopped at the edge, not beyond it";
    }
  }
  GameObject* beyond = dropBox({h + 30, 2, 0});
  run(3);
  auto* r = beyond->getComponent<TagRecorder>();
  EXPECT_NE(std::find(r->triggers.begin(), r->triggers.end(), "offroad"), r->triggers.end());
  // The counterpart: a box resting on the road must not reach the fail volume, or ordinary driving
  // would fail the level.
  GameObject* onRoad = dropBox({-50, 2, 0});
  run(1);
  auto* road = onRoad->getComponent<TagRecorder>();
  EXPECT_EQ(std::find(road->triggers.begin(), road->triggers.end(), "offroad"), road->triggers.end());
}

// Scenery with no solid collider where the following camera flies carries a keep-out box
// on its object around each such shape: the shape's middle lies inside one of them.
TEST_F(CityBuilderTest, PropsWithoutCollidersUpHighKeepTheCameraOut) {
  ASSERT_TRUE(load.ok());
  GameObject* city = level::buildCity(*engine.activeScene(), load.content);
  const std::vector<std::string> props = {
      "Canopy",     "Canopy Trim", "Pillar", "Sign", "Sign Pole", "Pipe Rack", "Pipe", "Tower",
      "Tower Ring", "Stack",       "Flame",  "Post", "Beam",      "Arm",       "Crown",
      "Pole",       "Housing"};
  std::map<std::string, int> seen;
  std::vector<GameObject*> stack{city};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (int i = 0; i < o->childCount(); ++i) stack.push_back(o->child(i));
    if (std::find(props.begin(), props.end(), o->name()) == props.end() || !o->parent()) continue;
    ++seen[o->name()];
    const Vec3 at = o->transform().localPosition();
    bool covered = false;
    for (const auto* k : o->parent()->getComponents<carcontroller::CameraKeepOut>()) {
      const Vec3 d = at - k->center;
      covered = covered || (std::fabs(d.x) <= k->size.x / 2 && std::fabs(d.y) <= k->size.y / 2 &&
                            std::fabs(d.z) <= k->size.z / 2);
    }
    EXPECT_TRUE(covered) << o->parent()->name() << " / " << o->name();
  }
  for (const std::string& p : props) EXPECT_GT(seen[p], 0) << p << " not found";
}

// Signals: the intersection's children 0..3 are its heads, each head's 0..2 its red, yellow
// and green lamps (exactly one shown) and a "sigstop" trigger across its approach lane.
TEST_F(CityBuilderTest, SignalledIntersectionsHoldFourHeadsWithLampsInOrder) {
  ASSERT_TRUE(load.ok());
  level::buildCity(*engine.activeScene(), load.content);
  GameObject* crossings = engine.find("City/Intersections");
  ASSERT_NE(crossings, nullptr);
  int signalled = 0;
  for (std::size_t i = 0; i < load.content.intersections.size(); ++i) {
    const auto& data = load.content.intersections[i];
    GameObject* x = crossings->child(static_cast<int>(i));
    // Intersections are built in content order, and the name check stops the test if index i no
    // longer means the same crossing on both sides.
    ASSERT_EQ(x->name(), data.name);
    if (!data.signals) {
      EXPECT_EQ(x->childCount(), 1) << data.name;  // the surface only
      continue;
    }
    ++signalled;
    int greens = 0;
    for (int h = 0; h < 4; ++h) {
      GameObject* head = x->child(h);
      ASSERT_NE(head, nullptr);
      EXPECT_EQ(head->child(0)->name(), "Red");
      EXPECT_EQ(head->child(1)->name(), "Yellow");
      EXPECT_EQ(head->child(2)->name(), "Green");
      int shown = 0;
      // Counts the lamps that are switched on; a sum of 0 or 2 fails just as a wrong colour order
      // would.
      for (int l = 0; l < 3; ++l) shown += head->child(l)->activeSelf() ? 1 : 0;
      EXPECT_EQ(shown, 1);
      greens += head->child(2)->activeSelf() ? 1 : 0;
      GameObject* stop = head->findChild("Stop Line");
      ASSERT_NE(stop, nullptr);
      EXPECT_EQ(stop->tag(), "sigstop");
      EXPECT_TRUE(stop->getComponent<physics::BoxCollider>()->isTrigger);
      // The stop line lies on the approach's right-hand lane, before the junction.
      Vec3 at = stop->transform().position() - x->transform().position();
      Vec3 travel = level::headingRotation(h * 90.0f) * Vec3::forward();
      Vec3 right = level::headingRotation(h * 90.0f) * Vec3::right();
      // Dot products split the offset into a part along the travel direction and a part to its
      // right. With a road 14 wide the line must lie more than 7 before the centre and between 0
      // and 7 to the right.
      EXPECT_LT(at.x * travel.x + at.z * travel.z, -load.content.roadWidth * 0.5f);
      float side = at.x * right.x + at.z * right.z;
      EXPECT_GT(side, 0);
      EXPECT_LT(side, load.content.roadWidth * 0.5f);
    }
    EXPECT_EQ(greens, 1) << data.name;
  }
  // Without this, a city that had no signals would pass with the head checks never run.
  EXPECT_GT(signalled, 0);
}

// Each approach's signal shows on a far-side head as well: from the cab of a truck waiting
// at the stop line the near head stands above and beside it, out of the view, while the
// far one is ahead and low enough to see; it shows whatever lamp the near head shows.
TEST_F(CityBuilderTest, EachApproachShowsItsSignalAcrossTheJunctionTooInViewFromTheStopLine) {
  ASSERT_TRUE(load.ok());
  level::buildCity(*engine.activeScene(), load.content);
  GameObject* crossings = engine.find("City/Intersections");
  ASSERT_NE(crossings, nullptr);
  constexpr float kCab = 2.2f, kCabBack = 3;  // m: the driver's eye, above and behind the line
  constexpr float kHalfWidthView = 40, kHalfHeightView = 25;  // degrees the driving view spans
  auto degrees = [](float a, float b) { return std::atan2(a, b) * 57.29578f; };
  for (std::size_t i = 0; i < load.content.intersections.size(); ++i) {
    if (!load.content.intersections[i].signals) continue;
    GameObject* x = crossings->child(static_cast<int>(i));
    for (int h = 0; h < 4; ++h) {
      SCOPED_TRACE(x->name() + " head " + std::to_string(h));
      GameObject* head = x->child(h);
      GameObject* stop = head->findChild("Stop Line");
      const Vec3 travel = level::headingRotation(h * 90.0f) * Vec3::forward();
      const Vec3 right = level::headingRotation(h * 90.0f) * Vec3::right();
      Vec3 eye = stop->transform().position() - travel * kCabBack;
      eye.y = kCab;
      auto view = [&](const GameObject& lamp, float& across, float& up) {
        const Vec3 d = lamp.transform().position() - eye;
        const float ahead = d.x * travel.x + d.z * travel.z;
        across = degrees(d.x * right.x + d.z * right.z, ahead);
        up = degrees(d.y, ahead);
        return ahead > 0;
      };
      for (int l = 0; l < 3; ++l) {
        GameObject* lamp = head->child(l);
        GameObject* far = lamp->findChild("Far Side");
        ASSERT_NE(far, nullptr);
        const GameObject* farLamp = far->findChild("Lamp");
        ASSERT_NE(farLamp, nullptr);
        float across = 0, up = 0;
        ASSERT_TRUE(view(*farLamp, across, up)) << "behind the driver";
        EXPECT_LT(std::fabs(across), kHalfWidthView);
        EXPECT_LT(std::fabs(up), kHalfHeightView);
        // It faces the waiting traffic, as the near head does.
        const Vec3 facing = far->transform().rotation() * Vec3{0, 0, -1};
        EXPECT_GT(facing.x * -travel.x + facing.z * -travel.z, 0.99f);
        // Shown and hidden with the near lamp.
        const bool shown = lamp->activeSelf();
        EXPECT_EQ(farLamp->activeInHierarchy(), shown);
        lamp->setActive(!shown);
        EXPECT_EQ(farLamp->activeInHierarchy(), !shown);
        lamp->setActive(shown);
      }
      // The near head's red lamp is out of that view: hence the far one.
      float across = 0, up = 0;
      const bool ahead = view(*head->child(0)->findChild("Lamp"), across, up);
      EXPECT_TRUE(!ahead || std::fabs(across) > kHalfWidthView || std::fabs(up) > kHalfHeightView)
          << across << " across, " << up << " up";
    }
  }
}

}  // namespace

namespace {

// Free mode lays snow on the ground and dresses the models in it; career mode has none.
// The street furniture stands either way, on no road and with no collider.
TEST_F(CityBuilderTest, SnowOnlyInFreeModeAndStreetFurnitureOffTheRoads) {
  ASSERT_TRUE(load.ok());
  for (bool free : {false, true}) {
    SCOPED_TRACE(free ? "free" : "career");
    gamestate::freeMode = free;
    GameObject* city = level::buildCity(*engine.activeScene(), load.content);
    gamestate::freeMode = false;
    EXPECT_EQ(city->findChild("Snow") != nullptr, free);
    GameObject* furniture = city->findChild("Street Furniture");
    ASSERT_NE(furniture, nullptr);
    int lamps = 0;
    for (int i = 0; i < furniture->childCount(); ++i) {
      GameObject* o = furniture->child(i);
      EXPECT_EQ(o->getComponent<physics::BoxCollider>(), nullptr) << o->name();
      const Vec3 at = o->transform().position();
      for (const auto& r : load.content.roads)
        EXPECT_FALSE(load.content.roadArea(r).contains({at.x, at.z})) << o->name() << " on " << r.name;
      lamps += o->name() == "Street Lamp";
    }
    EXPECT_GT(lamps, 10);
    engine.destroy(city);
    frames(1);
  }
}

}  // namespace
