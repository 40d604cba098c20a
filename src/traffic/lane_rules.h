// The lane rules of the traffic data: no two kinds of traffic share a lane, and no lane
// runs into an obstacle. Path cars are driven on by their agents and pass through whatever
// the physics does not push aside, so a frozen AI car or a parked car in a path car's lane
// would hold it for good, and an obstacle there would be driven through.
#pragma once

#include <string>
#include <vector>

#include "level/city_content.h"
#include "platform/engine/math.h"

namespace traffic {

class LaneRules {
 public:
  static constexpr float kCarHalfWidth = 1;  // m, a traffic car's half width
  static constexpr float kRoom = 0.5f;       // m kept clear beside a car's side

  explicit LaneRules(const level::CityContent& city);

  // The loop of a path read so far; later rules keep clear of its lane.
  void addPathLane(const std::string& name, const std::vector<engine::Vec2>& loop);
  // A car standing at `at` (an AI car, a parked car) in a path car's lane.
  std::vector<std::string> standsInPathLane(engine::Vec2 at) const;
  // An AI car's route running along a stretch of a path car's lane, either way.
  std::vector<std::string> runsAlongPathLane(const std::vector<engine::Vec2>& route) const;
  // Any traffic's loop running into an obstacle of the city or of a level.
  std::vector<std::string> runsIntoObstacle(const std::vector<engine::Vec2>& loop) const;

 private:
  struct Lane {
    std::string name;
    std::vector<engine::Vec2> loop;
  };
  struct Footprint {
    std::string what;
    level::CityObstacle obstacle;
  };
  std::vector<Lane> lanes_;
  std::vector<Footprint> obstacles_;
};

}  // namespace traffic
