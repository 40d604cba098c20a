// The placement rules of the traffic data, each answering with the problems it finds: what
// the player meets at a start point, a pump, the refinery or the water's edge is never a car
// standing on it, and signals are looked for only where the city has them.
#pragma once

#include <string>
#include <vector>

#include "level/city_content.h"
#include "platform/engine/math.h"

namespace traffic {

class PlacementRules {
 public:
  explicit PlacementRules(const level::CityContent& city);

  // A car standing at `at` when the level starts.
  std::vector<std::string> carAt(engine::Vec2 at) const;
  // A trigger volume of `size` (width, height, length) about a car at `at`, turned with it.
  std::vector<std::string> triggerAt(engine::Vec2 at, float heading, engine::Vec3 size) const;
  // A path car's closed loop of points: its lane (half a road wide about the path) must
  // leave every start point's truck room, so no path car ever queues behind or in front of
  // a truck waiting to start.
  std::vector<std::string> laneOver(const std::vector<engine::Vec2>& loop) const;
  // The name of a signalled intersection of the city; empty when it is one.
  std::string signalled(const std::string& name) const;

 private:
  struct Place {
    std::string what;
    engine::Vec2 at;
    bool start;
  };
  const level::CityContent& city_;
  std::vector<Place> clear_;
  struct Start {
    std::string what;
    level::CityPose pose;
  };
  std::vector<Start> starts_;
};

}  // namespace traffic
