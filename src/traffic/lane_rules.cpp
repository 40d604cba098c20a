#include "traffic/lane_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/engine/content_reader.h"
#include "traffic/lane_geometry.h"
#include "traffic/traffic_support.h"

namespace traffic {

using engine::Vec2;

namespace {
// Two cars side by side keep this far apart (centre to centre) and more.
constexpr float kAbreast = 2 * LaneRules::kCarHalfWidth + LaneRules::kRoom;
// Directions this close to parallel (either way) run in one lane; a crossing does not.
constexpr float kParallelCos = 0.866f;  // 30 degrees
constexpr float kStep = 0.5f;           // m between the points of a loop looked at
constexpr std::size_t kMostComparisons = 50'000'000;

std::string at(Vec2 p) {
  auto n = [](float v) { return shortNumber(std::round(v * 10) / 10); };
  return "(" + n(p.x) + ", " + n(p.y) + ")";
}
}  // namespace

LaneRules::LaneRules(const level::CityContent& city) {
  for (const auto& o : city.obstacles)
    obstacles_.push_back({"the obstacle " + engine::quoted(o.name), o});
  for (const auto& l : city.levels)
    for (const auto& o : l.obstacles)
      obstacles_.push_back(
          {"the obstacle " + engine::quoted(o.name) + " of level " + std::to_string(l.number), o});
}

void LaneRules::addPathLane(const std::string& name, const std::vector<Vec2>& loop) {
  if (loop.size() >= 2) lanes_.push_back({name, loop});
}

std::vector<std::string> LaneRules::standsInPathLane(Vec2 p) const {
  std::vector<std::string> out;
  for (const Lane& l : lanes_)
    if (gapToLoop(p, l.loop).distance < kAbreast)
      out.push_back("stands in the lane of the path " + engine::quoted(l.name));
  return out;
}

std::vector<std::string> LaneRules::runsAlongPathLane(const std::vector<Vec2>& route) const {
  std::vector<std::string> out;
  // Each point is held against every leg of every lane: on data of absurd size the points
  // lie farther apart rather than the check running for minutes.
  std::size_t legs = 1;
  for (const Lane& l : lanes_) legs += l.loop.size();
  const std::size_t most = std::clamp<std::size_t>(kMostComparisons / legs, 100, 20000);
  const std::vector<LanePoint> points = pointsAlong(route, kStep, most);
  for (const Lane& l : lanes_) {
    for (const LanePoint& p : points) {
      const LaneGap g = gapToLoop(p.at, l.loop);
      if (g.distance < kAbreast &&
          std::fabs(p.dir.x * g.dir.x + p.dir.y * g.dir.y) > kParallelCos) {
        out.push_back("runs along the lane of the path " + engine::quoted(l.name) + " at " +
                      at(p.at));
        break;
      }
    }
  }
  return out;
}

std::vector<std::string> LaneRules::runsIntoObstacle(const std::vector<Vec2>& loop) const {
  std::vector<std::string> out;
  const std::vector<LanePoint> points = pointsAlong(loop, kStep);
  for (const Footprint& f : obstacles_) {
    const level::CityObstacle& o = f.obstacle;
    const Vec2 half{o.size.x * 0.5f, o.size.z * 0.5f};
    for (const LanePoint& p : points) {
      if (gapToFootprint(p.at, o.pose.at, o.pose.heading, half) < kCarHalfWidth + kRoom) {
        out.push_back("runs into " + f.what + " at " + at(p.at));
        break;
      }
    }
  }
  return out;
}

}  // namespace traffic
