// The traffic data: the shipped file passes its checks; a bad file names the file and the
// entry; the placement rules hold (no car near a start point, pump, refinery or water, no
// AI trigger over a start, no AI route or parked car in a path car's lane, no lane through an
// obstacle); level 1 starts facing a signalled four-way approach with its
// stop line 60 to 100 m down a clear road; the traffic setting picks the cars.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game-state/pref_keys.h"
#include "level/city_builder.h"
#include "level/city_content.h"
#include "platform/engine/assets.h"
#include "platform/physics/physics.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "traffic/chowk_signal_manager.h"
#include "traffic/lane_geometry.h"
#include "traffic/traffic_builder.h"
#include "traffic/traffic_content.h"
#include "traffic/traffic_controler.h"
#include "traffic_world.h"

namespace {

using traffic::TrafficLoad;

// The city is read on the first call and kept in a function-local static, so later calls cost
// nothing and the returned reference stays valid for the tests that hold it. Traffic can only be
// checked against a city, since start points, roads, pumps and water come from there.
const level::CityContent& shippedCity() {
  static const level::CityLoad city = level::loadCityContent(engine::assetPath("city/city.json"));
  return city.content;
}

// Matches by substring, so an expected text may leave out the file and position in front or the
// details behind. Other errors in the list do not matter, and an empty list gives false.
bool mentions(const std::vector<std::string>& errors, const std::string& part) {
  for (const auto& e : errors)
    if (e.find(part) != std::string::npos) return true;
  return false;
}

TEST(TrafficContentTest, TheShippedTrafficPasses) {
  TrafficLoad load = traffic::loadTrafficContent(engine::assetPath("city/traffic.json"), shippedCity());
  // Adds one failure per error, so a broken data file shows its whole list in one run instead of
  // only the first entry.
  for (const auto& e : load.errors) ADD_FAILURE() << e;
  EXPECT_FALSE(load.content.paths.empty());
  EXPECT_FALSE(load.content.aiCars.empty());
  // An ASSERT, because the next line indexes element 0 and must not run on an empty list.
  ASSERT_EQ(load.content.enemyCars.size(), 1u);
  EXPECT_EQ(load.content.enemyCars[0].health, 5);
}

// On a road of the city: within half its width of its centre line, between its ends.
bool onAsphalt(engine::Vec2 p) {
  const level::CityContent& city = shippedCity();
  // One road is enough: where two roads cross, a point in the middle of a turn may lie beyond the
  // edge of one and still be on the other.
  for (const auto& r : city.roads) {
    const engine::Vec2 d = r.to - r.from;
    const float len = d.length();
    const engine::Vec2 u = d * (1 / len);
    const engine::Vec2 q = p - r.from;
    // Splits the offset from the road's start into a part along the unit direction u (dot product)
    // and a part sideways (cross product). For a road from (0, 0) to (0, 100), u is (0, 1), and
    // the point (3, 40) gives along 40 and across 3. The sign of across only tells the side, hence
    // the fabs below.
    const float along = q.x * u.x + q.y * u.y, across = q.x * u.y - q.y * u.x;
    if (along >= 0 && along <= len && std::fabs(across) <= city.roadWidth * 0.5f) return true;
  }
  return false;
}

TEST(TrafficContentTest, EveryCarKeepsToTheAsphaltAllRound) {
  TrafficLoad load = traffic::loadTrafficContent(engine::assetPath("city/traffic.json"), shippedCity());
  // Holds pointers into load.content, not copies, so load must outlive this list and its vectors
  // must not change while the loop below runs.
  std::vector<std::pair<std::string, const std::vector<engine::Vec2>*>> loops;
  for (const auto& p : load.content.paths) loops.emplace_back("path " + p.name, &p.points);
  for (const auto& a : load.content.aiCars) loops.emplace_back("AI car " + a.name, &a.route);
  for (const auto& [name, loop] : loops) {
    SCOPED_TRACE(name);
    int off = 0;
    // Points come every half metre and include the closing leg from the last point back to the
    // first, so a loop whose ends join across a block fails here too.
    for (const traffic::LanePoint& p : traffic::pointsAlong(*loop, 0.5f)) {
      // Both sides of a car 2 m wide, as its centre passes this point.
      const engine::Vec2 side{p.dir.y, -p.dir.x};
      // side is the driving direction turned a quarter to the right: north (0, 1) gives (1, 0).
      // With s at -1 and 1, a centre at x 46.5 heading north is tested at x 45.5 and 47.5.
      for (float s : {-1.0f, 1.0f}) {
        const engine::Vec2 q = p.at + side * s;
        // The && leaves off alone for points on the road, so it counts just the misses. The first
        // three are printed with their place, and the total shows in the check after the loop: 10
        // misses give three messages and then a 10 that should be 0.
        if (!onAsphalt(q) && off++ < 3) ADD_FAILURE() << "off the road at (" << q.x << ", " << q.y << ")";
      }
    }
    EXPECT_EQ(off, 0);
  }
}

// Feeds one broken text per case to the parser and looks for the expected message among the
// errors. Two cases use the same text, an AI car whose route and standing place both lie in a
// path's lane, and expect different messages, so the parser has to go on after its first finding.
TEST(TrafficContentTest, BadFilesNameTheFileAndTheEntry) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;
  };
  // Positions read file:line:column, counted from 1, and point at the value, not its key: in the
  // signal delay case the opening quote of "long" is column 23. Raw strings keep their line breaks
  // and indentation, so re-indenting a second line shifts its column. In the start point case, 11
  // leading spaces put the value of "at" at 2:28.
  const Case cases[] = {
      {"not JSON", "{\"paths\": [", "traffic.json:1:12: paths[0]: not valid JSON"},
      {"not an object", "[1, 2]", "traffic.json:1:1: (file): must be an object"},
      {"a signal delay in words", R"({"signals": {"green": "long", "yellow": 2, "red": 8}})",
       "traffic.json:1:23: signals.green: must be a number"},
      {"an unknown intersection", R"({"intersections": [{"name": "Nowhere", "type": 4}]})",
       "traffic.json:1:29: intersections[0].name: \"Nowhere\" is not an intersection of the city"},
      {"an unsignalled intersection", R"({"intersections": [{"name": "West Avenue x South Road", "type": 4}]})",
       "intersections[0].name: intersection \"West Avenue x South Road\" has no signals"},
      {"a five-way", R"({"intersections": [{"name": "Oak Avenue x Mill Street", "type": 5}]})",
       "intersections[0].type: must be a whole number from 3 to 4"},
      {"a three-way without its missing approach",
       R"({"intersections": [{"name": "Oak Avenue x Mill Street", "type": 3}]})", "intersections[0].missing: is missing"},
      {"a path car without a place",
       R"({"paths": [{"name": "Loop", "speed": 8, "points": [[0, 0], [0, 100]], "cars": [{"next": 1}]}]})",
       "paths[0].cars[0].at: is missing"},
      {"a gate at no point",
       R"({"paths": [{"name": "Loop", "speed": 8, "points": [[0, 0], [0, 100]],
           "gates": [{"point": 7, "intersection": "Oak Avenue x Mill Street", "approach": 0}]}]})",
       "paths[0].gates[0].point: must be a whole number from 0 to 1"},
      {"a car on a start point",
       R"({"paths": [{"name": "Loop", "speed": 8, "points": [[-150, -46.5], [-50, -46.5]],
           "cars": [{"at": [-115, -48.5], "next": 1}]}]})",
       "traffic.json:2:28: paths[0].cars[0].at: starts 5 m from the start point of level 3 (at least 15 m)"},
      {"a path car's lane over a start point",
       R"({"paths": [{"name": "Loop", "speed": 8,
           "points": [[53.5, -150], [53.5, -50], [46.5, -50], [46.5, -150]]}]})",
       "traffic.json:2:22: paths[0].points: its lane runs over the start point of level 2"},

      {"a car at the lake", R"({"paths": [{"name": "Loop", "speed": 8, "points": [[146.5, -150], [146.5, 150]],
           "cars": [{"at": [146.5, -100], "next": 1}]}]})",
       "paths[0].cars[0].at: starts within 15 m of the water \"Lake\""},
      {"an AI trigger over a start point",
       R"({"aiCars": [{"name": "Runner", "route": [[-150, -53.5], [-50, -53.5]], "at": [-100, -53.5], "heading": 90,
           "trigger": [24, 6, 60]}]})",
       "aiCars[0].trigger: its trigger volume covers the start point of level 1"},
      {"an enemy car at a pump", R"({"enemyCars": [{"name": "Wreck", "at": [62, 5], "heading": 0}]})",
       "traffic.json:1:40: enemyCars[0].at: starts 5 m from the pump \"Pine Pump\" (at least 15 m)"},
      // No two kinds of traffic in one lane: a path car would stand behind a frozen AI car
      // or a parked car for good.
      {"an AI route along a path car's lane",
       R"({"paths": [{"name": "Mill Loop", "speed": 8, "points": [[-150, -46.5], [-50, -46.5]]}],
           "aiCars": [{"name": "Runner", "route": [[-50, -47], [-150, -47]], "at": [-70, -47], "heading": 270}]})",
       "traffic.json:2:51: aiCars[0].route: runs along the lane of the path \"Mill Loop\" at (-50, -47)"},
      {"an AI car standing in a path car's lane",
       R"({"paths": [{"name": "Mill Loop", "speed": 8, "points": [[-150, -46.5], [-50, -46.5]]}],
           "aiCars": [{"name": "Runner", "route": [[-50, -47], [-150, -47]], "at": [-70, -47], "heading": 270}]})",
       "aiCars[0].at: stands in the lane of the path \"Mill Loop\""},
      {"a parked car in a path car's lane",
       R"({"paths": [{"name": "Mill Loop", "speed": 8, "points": [[-150, -46.5], [-50, -46.5]]}],
           "enemyCars": [{"name": "Wreck", "at": [-70, -45], "heading": 90}]})",
       "traffic.json:2:50: enemyCars[0].at: stands in the lane of the path \"Mill Loop\""},
      // No lane through an obstacle: path cars would drive through it, AI cars into it.
      {"a path through the city's road works",
       R"({"paths": [{"name": "Oak Loop", "speed": 8, "points": [[-53.5, -150], [-53.5, -50]]}]})",
       "traffic.json:1:55: paths[0].points: runs into the obstacle \"Road Works Oak\" at (-53.5, -106)"},
      {"an AI route through a level's cones",
       R"({"aiCars": [{"name": "Runner", "route": [[-150, -49], [-50, -49]], "at": [-60, -49], "heading": 90}]})",
       "aiCars[0].route: runs into the obstacle \"Cone 1\" of level 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name passed here is only the label the messages begin with; the text itself comes from
    // the case.
    TrafficLoad load = traffic::parseTrafficContent(c.text, "traffic.json", shippedCity());
    EXPECT_FALSE(load.ok());
    EXPECT_TRUE(mentions(load.errors, c.error)) << (load.errors.empty() ? "no errors" : load.errors.front());
  }
}

// Builds the shipped city with its traffic at a chosen density and counts what came out of it.
// build() overwrites city and hands back the traffic root, so a test that builds twice must
// destroy both objects first, or the counts, which go over the whole engine, would take in the
// earlier build as well.
class TrafficCityTest : public traffictest::TrafficWorld {
 protected:
  engine::GameObject* build(gamestate::TrafficDensity density) {
    city = level::buildCity(*scene, shippedCity());
    // Loaded once for all builds. Being static, it also keeps the content pointer valid after
    // build() returns.
    static const TrafficLoad t = traffic::loadTrafficContent(engine::assetPath("city/traffic.json"), shippedCity());
    content = &t.content;
    return traffic::buildTraffic(*scene, *city, t.content, density);
  }
  int pathCars() const { return static_cast<int>(engine.findAllWithTag("trafic").size()); }
  int aiCars() const {
    int n = 0;
    // The cast gives null for other component types, so the comparison adds 1 for a match and 0
    // otherwise.
    engine.forEachComponent([&](engine::Component* c) { n += dynamic_cast<traffic::TrafficControler*>(c) != nullptr; });
    return n;
  }
  int signalCycles() const {
    int n = 0;
    engine.forEachComponent([&](engine::Component* c) { n += dynamic_cast<traffic::ChowkSignalManager*>(c) != nullptr; });
    return n;
  }
  engine::GameObject* city = nullptr;
  const traffic::TrafficContent* content = nullptr;
};

TEST_F(TrafficCityTest, TheTrafficSettingPicksTheCars) {
  struct Case {
    const char* name;
    gamestate::TrafficDensity density;
  };
  // Set by the normal case and read by the light one, so normal has to stay first in the list.
  int all = 0;
  for (const Case& c : {Case{"normal", gamestate::TrafficDensity::Normal}, Case{"light", gamestate::TrafficDensity::Light},
                        Case{"off", gamestate::TrafficDensity::Off}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* root = build(c.density);
    frames(1);
    const int cars = pathCars() + aiCars();
    // What the data file asks for: the cars of the paths plus the AI cars. Parked enemy cars are
    // left out here and in the count above.
    int listed = 0;
    for (const auto& p : content->paths) listed += static_cast<int>(p.cars.size());
    listed += static_cast<int>(content->aiCars.size());
    if (c.density == gamestate::TrafficDensity::Normal) {
      EXPECT_EQ(cars, listed);
      all = cars;
    }
    if (c.density == gamestate::TrafficDensity::Light) {
      // Half of the cars, rounded up: 7 become 4, and 8 become 4 as well.
      EXPECT_EQ(cars, (all + 1) / 2);
    }
    if (c.density == gamestate::TrafficDensity::Off) {
      EXPECT_EQ(cars, 0);
    }
    EXPECT_EQ(signalCycles(), static_cast<int>(content->junctions.size()));  // the signals stay
    engine.destroy(root);
    engine.destroy(city);
    // Runs a frame after the two destroys, so that the next density is counted without this one's
    // objects.
    frames(1);
  }
}

TEST_F(TrafficCityTest, TheStoredSettingReadsAsDensity) {
  struct Case {
    int stored;
    bool write;
    gamestate::TrafficDensity density;
  };
  // Covers a missing key, the three known values and an unknown one: 7 has to read as Normal, like
  // no setting at all.
  for (const Case& c : {Case{0, false, gamestate::TrafficDensity::Normal}, Case{0, true, gamestate::TrafficDensity::Normal},
                        Case{1, true, gamestate::TrafficDensity::Light}, Case{2, true, gamestate::TrafficDensity::Off},
                        Case{7, true, gamestate::TrafficDensity::Normal}}) {
    // Clears what the case before stored; the case that writes nothing depends on the key being
    // absent.
    engine.prefs().clear();
    if (c.write) engine.prefs().setInt("traffic", c.stored);
    EXPECT_EQ(gamestate::trafficDensity(engine.prefs()), c.density) << c.stored;
  }
}

TEST_F(TrafficCityTest, LevelOneStartsFacingASignalledFourWayDownAClearRoad) {
  build(gamestate::TrafficDensity::Normal);
  frames(1);
  const level::CityPose start = shippedCity().levels.front().start;
  // City positions are flat, so their y becomes the world's z, and the height is the one traffic
  // uses for watching.
  const engine::Vec3 eye{start.at.x, traffic::TrafficSizes::watchHeight, start.at.y};
  physics::RaycastHit hit;
  // The ray reaches 120 m, past the allowed 100, so a stop line somewhat too far off fails with
  // its distance instead of as no hit. It is an ASSERT because hit.collider is used next. A car or
  // obstacle nearer on the ray would be hit first and fail the tag check.
  ASSERT_TRUE(physics::Physics::raycast(engine, eye, level::headingRotation(start.heading) * engine::Vec3::forward(), hit, 120));
  // The first thing down the road is a stop line, 60 to 100 m ahead.
  ASSERT_TRUE(hit.collider->gameObject().compareTag("sigstop")) << hit.collider->gameObject().name();
  EXPECT_GE(hit.distance, 60);
  EXPECT_LE(hit.distance, 100);
  // The stop line sits two levels below the object that carries the signal cycle. If that nesting
  // changes, the lookup finds no manager and the ASSERT_NE stops the test before cycle is used.
  engine::GameObject* crossing = hit.collider->gameObject().parent()->parent();
  auto* cycle = crossing->getComponent<traffic::ChowkSignalManager>();
  ASSERT_NE(cycle, nullptr);
  // Compared with the three-way constant and not with 4, because the manager runs the four-way
  // cycle for other type values too, such as 0.
  EXPECT_NE(cycle->signalChowkType, traffic::ChowkSignalManager::kThreeWay);
}

}  // namespace
