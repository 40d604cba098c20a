// The road graph and the route search: on a small square of four roads (one-way roads,
// blocked lanes and targets beside the start as a table of cases), and on the shipped city,
// where every level's start must reach its target.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "level/city_content.h"
#include "level/road_graph.h"
#include "level/route_search.h"

namespace {

using engine::Vec2;
using level::RoadGraph;
using level::Route;
using level::RoutePose;

// Four roads round a 200 m square, crossing at its corners; the centre lines run along
// x = ±100 and z = ±100.
level::CityContent square() {
  level::CityContent c;
  c.roadWidth = 14;
  c.roads = {{"South", {-107, -100}, {107, -100}},
             {"North", {-107, 100}, {107, 100}},
             {"West", {-100, -107}, {-100, 107}},
             {"East", {100, -107}, {100, 107}}};
  c.intersections = {{"SW", {-100, -100}, false},
                     {"SE", {100, -100}, false},
                     {"NW", {-100, 100}, false},
                     {"NE", {100, 100}, false}};
  return c;
}

int nodeNamed(const RoadGraph& g, const std::string& name) {
  for (std::size_t i = 0; i < g.nodes().size(); ++i)
    if (g.nodes()[i].name == name) return static_cast<int>(i);
  return -1;
}

// The corners the route turns at, in order ("SE NE").
std::string cornersOf(const RoadGraph& g, const Route& r) {
  std::string out;
  for (std::size_t k = 1; k < r.edges.size(); ++k) {
    const auto& e = g.edges()[static_cast<std::size_t>(r.edges[k])];
    out += (out.empty() ? "" : " ") + g.nodes()[static_cast<std::size_t>(e.from)].name;
  }
  return out;
}

constexpr Vec2 kEast{1, 0}, kWest{-1, 0}, kNorth{0, 1};

TEST(RoadGraph, SquareHasFourCornersAndTwoLanesPerSide) {
  level::CityContent c = square();
  RoadGraph g = RoadGraph::build(c);
  EXPECT_EQ(g.nodes().size(), 4u) << "the ends 7 m past a corner belong to it";
  EXPECT_EQ(g.edges().size(), 8u);
  const int sw = nodeNamed(g, "SW"), se = nodeNamed(g, "SE");
  const int east = g.edgeBetween(sw, se);
  ASSERT_GE(east, 0);
  // Right-hand traffic: heading east, the lane lies south of the centre line.
  const Vec2 p = g.lanePoint(g.edges()[static_cast<std::size_t>(east)], 50);
  EXPECT_FLOAT_EQ(p.x, -50);
  EXPECT_FLOAT_EQ(p.y, -103.5f);
  c.roads[0].oneWay = true;  // South: only from west to east
  RoadGraph oneWay = RoadGraph::build(c);
  EXPECT_EQ(oneWay.edges().size(), 7u);
  EXPECT_GE(oneWay.edgeBetween(sw, se), 0);
  EXPECT_LT(oneWay.edgeBetween(se, sw), 0);
}

TEST(RoadGraph, AnObstacleBlocksOnlyTheLaneItStandsIn) {
  level::CityContent c = square();
  // Road works in the eastbound lane of the south road; the westbound lane stays open.
  c.obstacles.push_back({"Works", level::ObstacleKind::Barrier, {{0, -103.5f}, 0}, {3, 1, 3}});
  // A cone on the centre line of the north road leaves both of its lanes open.
  const std::vector<level::CityObstacle> levelOwn{
      {"Cone", level::ObstacleKind::Cone, {{0, 100.1f}, 0}, {0.7f, 1, 0.7f}}};
  RoadGraph g = RoadGraph::build(c, levelOwn);
  const int sw = nodeNamed(g, "SW"), se = nodeNamed(g, "SE"), nw = nodeNamed(g, "NW"),
            ne = nodeNamed(g, "NE");
  EXPECT_TRUE(g.edges()[static_cast<std::size_t>(g.edgeBetween(sw, se))].blocked);
  EXPECT_EQ(g.edges()[static_cast<std::size_t>(g.edgeBetween(sw, se))].blockedBy, "Works");
  EXPECT_FALSE(g.edges()[static_cast<std::size_t>(g.edgeBetween(se, sw))].blocked);
  EXPECT_FALSE(g.edges()[static_cast<std::size_t>(g.edgeBetween(nw, ne))].blocked);
  EXPECT_FALSE(g.edges()[static_cast<std::size_t>(g.edgeBetween(ne, nw))].blocked);
}

struct RouteCase {
  const char* name;
  RoutePose from, to;
  bool oneWayEast = false;      // East road only from north to south
  const char* block = nullptr;  // "A B": the lane from corner A to corner B is closed
  bool found = true;
  const char* corners = "";  // where it turns
  float minLength = 0, maxLength = 1e9f;
};

TEST(RouteSearch, OnASquare) {
  // A bay beside the north road's westbound lane (its lane at z = 103.5, the bay 8 m
  // further north, entered heading west); the truck starts in the south road's eastbound
  // lane.
  const RoutePose south{{-50, -103.5f}, kEast};
  const RoutePose northBay{{0, 111.5f}, kWest};
  const RouteCase cases[] = {
      {"reachable: right round two corners", south, northBay, false, nullptr, true, "SE NE", 420,
       480},
      {"one-way: the east road cannot be driven north", south, northBay, true, nullptr, false},
      {"a blocked lane: no other way without turning round", south, northBay, false, "SE NE",
       false},
      {"a blocked lane further on: the bay's own lane", south, northBay, false, "NE NW", false},
      // The same bay entered heading east is beside the north road's eastbound lane: the
      // truck goes left round the square.
      {"reachable the other way",
       {{50, -96.5f}, kWest},
       {{0, 96.5f - 8}, kEast},
       false,
       nullptr,
       true,
       "SW NW",
       400,
       460},
      {"target beside the start, ahead: straight there",
       south,
       {{-10, -111.5f}, kEast},
       false,
       nullptr,
       true,
       "",
       35,
       50},
      {"target beside the start, behind: round the block",
       south,
       {{-70, -111.5f}, kEast},
       false,
       nullptr,
       true,
       "SE NE NW SW",
       700,
       900},
      {"target just ahead, too close to swing in: round the block",
       south,
       {{-45, -111.5f}, kEast},
       false,
       nullptr,
       true,
       "SE NE NW SW",
       700,
       900},
      {"no lane beside the bay", south, {{0, 0}, kEast}, false, nullptr, false},
      {"the truck far off every road", {{0, 0}, kEast}, northBay, false, nullptr, false},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.name);
    level::CityContent city = square();
    if (c.oneWayEast) city.roads[3] = {"East", {100, 107}, {100, -107}, true};
    RoadGraph g = RoadGraph::build(city);
    if (c.block) {
      const std::string b = c.block;
      const auto space = b.find(' ');
      const int e =
          g.edgeBetween(nodeNamed(g, b.substr(0, space)), nodeNamed(g, b.substr(space + 1)));
      ASSERT_GE(e, 0);
      g.block(e);
    }
    const Route r = level::findRoute(g, c.from, c.to);
    EXPECT_EQ(r.found, c.found);
    if (!r.found || !c.found) continue;
    EXPECT_EQ(cornersOf(g, r), c.corners);
    EXPECT_GE(r.length(), c.minLength);
    EXPECT_LE(r.length(), c.maxLength);
    // It starts at the truck and ends in the bay's middle, running in along its heading.
    EXPECT_EQ(r.points.front(), c.from.at);
    EXPECT_EQ(r.points.back(), c.to.at);
    const Vec2 last = level::unit2(r.points.back() - r.points[r.points.size() - 2]);
    EXPECT_GT(level::dot2(last, c.to.dir), 0.99f);
    ASSERT_LT(static_cast<std::size_t>(r.approach), r.points.size());
    // Every point before the run-in lies on a lane's middle or inside a crossing.
    for (int i = 1; i < r.approach; ++i) {
      const Vec2 p = r.points[static_cast<std::size_t>(i)];
      const bool onRoad =
          std::fabs(std::fabs(p.x) - 100) <= 7 || std::fabs(std::fabs(p.y) - 100) <= 7;
      EXPECT_TRUE(onRoad) << i << ": " << p.x << ", " << p.y;
    }
  }
}

TEST(RouteSearch, ReadingARoute) {
  Route r;
  r.found = true;
  r.points = {{0, 0}, {0, 10}, {10, 10}};
  r.along = {0, 10, 20};
  EXPECT_EQ(r.pointAt(5), Vec2(0, 5));
  EXPECT_EQ(r.pointAt(15), Vec2(5, 10));
  EXPECT_EQ(r.pointAt(99), Vec2(10, 10));
  float off = 0;
  EXPECT_NEAR(r.project({1, 4}, 0, &off), 4, 1e-4);
  EXPECT_NEAR(off, 1, 1e-4);
  // Looking only from 12 m on, a point near the start is placed at 12 m.
  EXPECT_NEAR(r.project({0, 1}, 12), 12, 1e-4);
  EXPECT_NEAR(r.nextTurn(0), 10, 4);
  EXPECT_NEAR(r.nextTurn(15), 20, 1e-4) << "no turn left: the end";
}

TEST(RouteSearch, EveryLevelOfTheCityReachesItsTarget) {
  level::CityLoad load = level::loadCityContent(HW_CITY_FILE);
  ASSERT_TRUE(load.ok());
  const level::CityContent& c = load.content;
  for (const auto& l : c.levels) {
    SCOPED_TRACE("level " + std::to_string(l.number));
    RoadGraph g = RoadGraph::build(c, l.obstacles);
    const level::CityPose bay = c.targetBay(l);
    const Route r = level::findRoute(g, {l.start.at, level::headingDir(l.start.heading)},
                                     {bay.at, level::headingDir(bay.heading)});
    ASSERT_TRUE(r.found);
    EXPECT_GE(r.length(), (bay.at - l.start.at).length());
    for (int e : r.edges) EXPECT_FALSE(g.edges()[static_cast<std::size_t>(e)].blocked);
  }
}

}  // namespace
