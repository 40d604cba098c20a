// The level scene's city as plain data: roads, intersections, water, the refinery, the
// petrol pumps, buildings, trees, obstacles, railings and the fifteen levels with their start points,
// targets and minutes. Read from assets/city/city.json and checked as a whole; every
// problem is one line "FILE:LINE:COLUMN: ENTRY: what is wrong".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace level {

// A point on the ground and a heading (degrees clockwise from north, +z; 90 is east, +x).
struct CityPose {
  engine::Vec2 at{};  // m: x east, y holds the world z (north)
  float heading = 0;  // degrees
};

struct CityArea {
  std::string name;
  engine::Vec2 min{}, max{};  // m, ground rectangle (x, z)
  bool contains(engine::Vec2 p, float margin = 0) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
  }
};

// A straight, axis-aligned road from one end to the other, roadWidth wide.
struct CityRoad {
  std::string name;
  engine::Vec2 from{}, to{};
  bool oneWay = false;  // traffic only from `from` to `to`
  bool alongX() const { return from.y == to.y; }
};

struct CityIntersection {
  std::string name;
  engine::Vec2 at{};
  bool signals = false;  // carries signal heads
};

// A petrol pump: its bay (where the tanker stands, the pose itself), the dispensers on the
// bay's right and the shop behind them.
struct CityPump {
  std::string name;
  CityPose bay;
};

struct CityRefinery {
  CityArea site;   // tanks, towers and the forecourt
  CityPose bay;    // the loading bay on the forecourt
};

struct CityBuilding {
  engine::Vec2 at{};
  engine::Vec3 size{};  // m: width (x), height, depth (z)
  engine::Color colour{};
};

enum class ObstacleKind { Barrier, Crate, Cone };

struct CityObstacle {
  std::string name;
  ObstacleKind kind = ObstacleKind::Barrier;
  CityPose pose;
  engine::Vec3 size{};  // m
};

// A straight, axis-aligned railing on a kerb: stops a truck that runs off the end of a
// road before the water beyond it.
struct CityRailing {
  std::string name;
  engine::Vec2 from{}, to{};
  bool alongX() const { return from.y == to.y; }
};

struct CityLevel {
  int number = 0;
  CityPose start;     // career start point (the level object's child 0)
  CityPose truckpos;  // free-mode start point
  std::string target;  // "refinery" or the name of a pump
  float minutes = 0;  // the level's time allowance
  std::vector<CityObstacle> obstacles;  // shown only while this level plays
  bool atRefinery() const { return target == "refinery"; }
};

struct CityContent {
  float groundHalfSize = 240;  // m
  engine::Color groundColour{0.42f, 0.56f, 0.34f, 1};
  float roadWidth = 14;  // m
  std::vector<CityRoad> roads;
  std::vector<CityIntersection> intersections;
  std::vector<CityArea> water;
  CityRefinery refinery;
  std::vector<CityPump> pumps;
  std::vector<CityBuilding> buildings;
  std::vector<engine::Vec2> trees;
  std::vector<CityObstacle> obstacles;
  std::vector<CityRailing> railings;
  std::vector<CityLevel> levels;  // in level order, numbers 1..15

  static constexpr int kLevelCount = 15;

  const CityPump* pump(std::string_view name) const;
  // Where a level's tanker fills or delivers: the refinery's bay or its pump's bay.
  CityPose targetBay(const CityLevel& level) const;
  // Minutes per level, indexed by level number - 1.
  std::vector<float> levelsMin() const;
  // The road rectangle that holds the point, null when it is off every road.
  const CityRoad* roadAt(engine::Vec2 p) const;
  CityArea roadArea(const CityRoad& road) const;
};

struct CityLoad {
  CityContent content;
  // One line each: "city.json:212:17: levels[3].target: \"X\" is not a pump of the city".
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// Parses and checks city text; fileName only names the source in the errors. Never throws.
CityLoad parseCityContent(std::string_view text, const std::string& fileName);
// Reads the file (a regular file of at most 4 MiB, else refused unread) and parses it;
// each error is logged once, naming the file by the path given.
CityLoad loadCityContent(const std::string& path);

}  // namespace level
