// The city's traffic as plain data: the signal delays, which signalled intersections are
// three-way (and which approach they lack), the path-car loops with their gates and cars,
// the AI cars on routes of their own and the car that catches fire. Read from
// assets/city/traffic.json and checked against the city: every problem names the file and
// the entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/city_content.h"
#include "platform/engine/math.h"

namespace traffic {

// Approaches of an intersection, by the way their traffic heads; also the head's number.
enum Approach { kNorthbound = 0, kEastbound = 1, kSouthbound = 2, kWestbound = 3 };

struct SignalDelays {
  float green = 8;   // s, heads 0 and 2
  float yellow = 2;  // s, every yellow step
  float red = 8;     // s, heads 1 and 3 (a green time despite its name)
};

struct TrafficJunction {
  std::string name;  // a signalled intersection of the city
  int type = 4;      // 3 or 4
  int missing = -1;  // three-way: the approach it lacks, its head left dark as child 3
};

// A path point where a car waits for the green of one approach's head.
struct TrafficGate {
  int point = 0;
  std::string intersection;
  int approach = 0;
};

struct PathCar {
  engine::Vec2 at{};  // m, where it starts
  int next = 0;       // the point it heads for first
  engine::Color colour{0.8f, 0.8f, 0.8f, 1};
};

struct TrafficPath {
  std::string name;
  float speed = 8;  // m/s cruising
  std::vector<engine::Vec2> points;  // m, a loop
  std::vector<TrafficGate> gates;
  std::vector<PathCar> cars;
};

struct AiCarDef {
  std::string name;
  std::vector<engine::Vec2> route;  // m, a loop
  engine::Vec2 at{};
  float heading = 0;                 // degrees
  float speed = 10;                  // m/s cruising
  engine::Vec3 trigger{24, 6, 40};   // m: width, height, length of its trigger volume
  engine::Color colour{0.8f, 0.8f, 0.8f, 1};
};

struct EnemyCarDef {
  std::string name;
  engine::Vec2 at{};
  float heading = 0;
  int health = 5;
};

struct TrafficContent {
  SignalDelays signals;
  std::vector<TrafficJunction> junctions;
  std::vector<TrafficPath> paths;
  std::vector<AiCarDef> aiCars;
  std::vector<EnemyCarDef> enemyCars;

  // Kept this far (m) from start points, pumps, the refinery bay and water.
  static constexpr float kClearance = 15;
  const TrafficJunction* junction(std::string_view name) const;
};

struct TrafficLoad {
  TrafficContent content;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// Parses and checks traffic text against the city; fileName only names the source. Beyond
// the form of each entry: gates and three-way intersections name signalled intersections
// of the city; no car starts within kClearance of a start point, a pump, the refinery bay or
// a water edge; no AI car's trigger volume covers a start point; no AI route, AI car or
// parked car is in a path car's lane and no lane runs into an obstacle (LaneRules).
TrafficLoad parseTrafficContent(std::string_view text, const std::string& fileName, const level::CityContent& city);
// Reads the file and parses it; each error is logged once.
TrafficLoad loadTrafficContent(const std::string& path, const level::CityContent& city);

}  // namespace traffic
