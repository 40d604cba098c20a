// The passenger levels as plain data: for each stop level its passenger target, its stops
// (where the truck stands to pick passengers up) and the path cars that pass them. The
// final parking place is the level's own target bay in the city (its pump or the
// refinery). Read from assets/missions.json and checked against the city; every problem is
// one line naming the file, the place in it and the entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "level/city_content.h"

namespace missions {

struct MissionStop {
  std::string name;
  level::CityPose pose;  // where the truck stands; the passengers wait on its right
};

// A stop stands in a lay-by beside its road's right-hand lane, clear of the traffic that
// drives the lane: the road it faces along and how far right of that road's middle it
// stands (m); no road when it stands beside none.
struct StopSide {
  const level::CityRoad* road = nullptr;
  float aside = 0;
};
StopSide stopSide(const MissionStop& stop, const level::CityContent& city);
// The lay-by's paving in the stop's space (x right, z ahead; m): from the road's edge to a
// little past the bay's outer side, a few metres longer than the bay at each end.
struct LayByArea {
  engine::Vec2 min, max;
};
LayByArea layByArea(const MissionStop& stop, const level::CityContent& city);

// Plain path cars driving a closed loop of road points, spread evenly along it.
struct MissionCarLoop {
  std::vector<engine::Vec2> points;  // m, ground (x, z), at least two
  int cars = 1;
  float speed = 8;  // m/s
};

struct MissionLevel {
  int number = 0;
  int target = 0;  // passengers to pick up before the final parking place shows
  std::vector<MissionStop> stops;
  std::vector<MissionCarLoop> loops;
};

struct MissionContent {
  std::vector<MissionLevel> levels;
  static constexpr int kPassengersPerStop = 3;
  const MissionLevel* level(int number) const;
};

struct MissionLoad {
  MissionContent content;
  std::vector<std::string> errors;  // "missions.json:12:7: levels[1].stops[0].at: is off every road"
  bool ok() const { return errors.empty(); }
};

// Parses and checks mission text against the city; fileName names the source in errors.
MissionLoad parseMissionContent(std::string_view text, const std::string& fileName, const level::CityContent& city);
// Reads the file and parses it; each error is logged once.
MissionLoad loadMissionContent(const std::string& path, const level::CityContent& city);

}  // namespace missions
