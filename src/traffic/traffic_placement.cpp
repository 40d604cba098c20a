/*
 * Checks positions and lanes from the traffic data against the city and answers in message text,
 * where an empty result means no problem. The constructor gathers the places once: clear_ holds
 * points for carAt and triggerAt, starts_ holds full poses for laneOver, which needs the truck's
 * heading.
 */
#include "traffic/traffic_placement.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/content_reader.h"
#include "traffic/traffic_content.h"

namespace traffic {

using engine::Vec2;

namespace {
// Per axis, the distance outside the area, or 0 within its span. For an area from 0 to 10 both
// ways, the point (13, 14) gives 3 and 4, so a gap of 5.
float gapToArea(Vec2 p, const level::CityArea& a) {
  const float dx = std::max({a.min.x - p.x, 0.0f, p.x - a.max.x});
  const float dz = std::max({a.min.y - p.y, 0.0f, p.y - a.max.y});
  return std::sqrt(dx * dx + dz * dz);
}
}  // namespace

PlacementRules::PlacementRules(const level::CityContent& city) : city_(city) {
  for (const auto& l : city.levels) {
    // The last value marks a start point; triggerAt skips places without it, such as pumps.
    clear_.push_back({"the start point of level " + std::to_string(l.number), l.start.at, true});
    clear_.push_back({"the free-mode start point of level " + std::to_string(l.number), l.truckpos.at, true});
    starts_.push_back({"the start point of level " + std::to_string(l.number), l.start});
    starts_.push_back({"the free-mode start point of level " + std::to_string(l.number), l.truckpos});
  }
  for (const auto& p : city.pumps) clear_.push_back({"the pump " + engine::quoted(p.name), p.bay.at, false});
  clear_.push_back({"the refinery", city.refinery.bay.at, false});
}

std::vector<std::string> PlacementRules::carAt(Vec2 at) const {
  std::vector<std::string> out;
  const float least = TrafficContent::kClearance;
  // Exactly 15 m passes. The message cuts the fraction off, so 14.9 m reads as 14.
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
  // The offset is split along the car's own axes. At heading 90 fwd is about (1, 0), so a 24 by 40
  // m volume reaches 20 m either way in x and 12 m in z. Height plays no part.
  const Vec2 fwd{std::sin(a), std::cos(a)}, right{fwd.y, -fwd.x};
  for (const Place& p : clear_) {
    if (!p.start) continue;
    const Vec2 d = p.at - at;
    const float along = d.x * fwd.x + d.y * fwd.y, across = d.x * right.x + d.y * right.y;
    if (std::fabs(along) <= size.z * 0.5f && std::fabs(across) <= size.x * 0.5f)
      out.push_back("its trigger volume covers " + p.what);
  }
  return out;
}

namespace {
// A truck standing at a start point: half its width and length, with a little room.
constexpr float kStartHalfWidth = 1.4f;   // m
constexpr float kStartHalfLength = 5.0f;  // m

// From p to the nearest point of the truck's footprint standing at `pose` (0 inside it).
float gapToTruck(Vec2 p, const level::CityPose& pose) {
  const float a = pose.heading * engine::kDegToRad;
  const Vec2 fwd{std::sin(a), std::cos(a)}, right{fwd.y, -fwd.x};
  const Vec2 d = p - pose.at;
  // Only what lies beyond the half length or half width counts: 8 m along and 5.4 m across leave 3
  // and 4, a gap of 5 m.
  const float along = std::max(std::fabs(d.x * fwd.x + d.y * fwd.y) - kStartHalfLength, 0.0f);
  const float across = std::max(std::fabs(d.x * right.x + d.y * right.y) - kStartHalfWidth, 0.0f);
  return std::sqrt(along * along + across * across);
}
}  // namespace

std::vector<std::string> PlacementRules::laneOver(const std::vector<Vec2>& loop) const {
  std::vector<std::string> out;
  // A quarter of the road's width to each side of the path: 3 m on a 12 m road.
  const float laneHalf = city_.roadWidth * 0.25f;
  constexpr float kStep = 0.5f;  // m between the points of the path looked at
  for (const Start& s : starts_) {
    bool over = false;
    for (std::size_t i = 0; i < loop.size() && !over; ++i) {
      // The modulo joins the last point back to the first, closing the loop.
      const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
      const float len = (b - a).length();
      // A 1.2 m leg is sampled at 0, 0.5 and 1 m; its end is the next leg's start. max() keeps two
      // equal points from dividing by zero. The first hit ends the search, giving one message per
      // start.
      for (float t = 0; t <= len && !over; t += kStep) over = gapToTruck(a + (b - a) * (t / std::max(len, kStep)), s.pose) < laneHalf;
    }
    if (over) out.push_back("its lane runs over " + s.what);
  }
  return out;
}

std::string PlacementRules::signalled(const std::string& name) const {
  for (const auto& x : city_.intersections)
    if (x.name == name) return x.signals ? std::string() : "intersection " + engine::quoted(name) + " has no signals";
  return engine::quoted(name) + " is not an intersection of the city";
}

}  // namespace traffic
