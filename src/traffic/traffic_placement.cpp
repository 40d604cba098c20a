/*
 * Collects the places to keep clear into one list at construction, then measures cars and trigger
 * volumes against it. An empty answer means no problem was found. The city is held by reference
 * and must outlive the rules.
 */
#include "traffic/traffic_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/content_reader.h"
#include "traffic/traffic_content.h"

namespace traffic {

using engine::Vec2;

namespace {
// Zero inside the area. For an area from (0, 0) to (10, 10), the point (13, 14) is 3 and 4
// outside, so the gap is 5.
float gapToArea(Vec2 p, const level::CityArea& a) {
  const float dx = std::max({a.min.x - p.x, 0.0f, p.x - a.max.x});
  const float dz = std::max({a.min.y - p.y, 0.0f, p.y - a.max.y});
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

PlacementRules::PlacementRules(const level::CityContent& city) : city_(city) {
  for (const auto& l : city.levels) {
    clear_.push_back({"the start point of level " + std::to_string(l.number), l.start.at, true});
    clear_.push_back({"the free-mode start point of level " + std::to_string(l.number), l.truckpos.at, true});
  }
  for (const auto& p : city.pumps) clear_.push_back({"the pump " + engine::quoted(p.name), p.bay.at, false});
  clear_.push_back({"the refinery", city.refinery.bay.at, false});
}

std::vector<std::string> PlacementRules::carAt(Vec2 at) const {
  std::vector<std::string> out;
  const float least = TrafficContent::kClearance;
  // Exactly 15 m passes. The cast cuts the fraction off, so 14.9 is reported as 14.
  for (const Place& p : clear_)
    if (const float d = (p.at - at).length(); d < least)
      out.push_back("starts " + std::to_string(static_cast<int>(d)) + " m from " + p.what + " (at least 15 m)");
  for (const auto& w : city_.water)
    if (gapToArea(at, w) < least) out.push_back("starts within 15 m of the water " + engine::quoted(w.name));
  return out;
}

std::vector<std::string> PlacementRules::triggerAt(Vec2 at, float heading, engine::Vec3 size) const {
  std::vector<std::string> out;
  const float a = heading * 0.0174532925f;
  // Unit axes of the turned car: heading 90 gives forward (1, 0) and right (0, -1).
  const Vec2 fwd{std::sin(a), std::cos(a)}, right{fwd.y, -fwd.x};
  for (const Place& p : clear_) {
    // Pumps and the refinery may lie inside a trigger volume; start points may not.
    if (!p.start) continue;
    const Vec2 d = p.at - at;
    const float along = d.x * fwd.x + d.y * fwd.y, across = d.x * right.x + d.y * right.y;
    // A point on the edge counts as covered, and the height plays no part.
    if (std::fabs(along) <= size.z * 0.5f && std::fabs(across) <= size.x * 0.5f)
      out.push_back("its trigger volume covers " + p.what);
  }
  return out;
}

std::string PlacementRules::signalled(const std::string& name) const {
  for (const auto& x : city_.intersections)
    if (x.name == name) return x.signals ? std::string() : "intersection " + engine::quoted(name) + " has no signals";
  return engine::quoted(name) + " is not an intersection of the city";
}

}  // namespace traffic
