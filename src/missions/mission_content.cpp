/*
 * Turns mission JSON into passenger levels and refuses any that do not fit the city's roads,
 * buildings and water. Control runs from read down through readLevel to readStop and readLoop,
 * which report faults on the file's values and return empty, so one pass can gather faults from
 * several entries. The geometry rests on stopSide, which finds the road a stop belongs to;
 * layByArea builds on it, and stopPlacementFault uses both. One fault anywhere empties the whole
 * content, so callers get either every level or none.
 */
#include "missions/mission_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>

#include "level/bay_marks.h"
#include "missions/mission_builder.h"
#include "platform/engine/content_reader.h"
#include "platform/engine/math.h"
#include "platform/engine/log.h"

namespace missions {

using engine::ContentValue;
using engine::Range;

// Returns a pointer into levels, so it holds only while that vector is neither changed nor
// destroyed; null when no level has the number.
const MissionLevel* MissionContent::level(int number) const {
  for (const auto& l : levels)
    if (l.number == number) return &l;
  return nullptr;
}

namespace {

constexpr int kMostCarsPerLoop = 6;
constexpr float kFastestCar = 20;  // m/s
// A stop's bay stands in a lay-by clear of the lane's traffic (path cars drive 3.5 m from
// the road's middle and reach 4.45 m with their width).
constexpr float kLaneClear = 1.5f;   // m: the bay's inner side at most this far inside the road's edge (said in its fault)
constexpr float kLayByDepth = 3.5f;  // m: its outer side at most this far beyond the edge (said in its fault)
constexpr float kLayByRamp = 3;      // m of lay-by before and after the bay
constexpr float kLayByRoom = 0.4f;   // m of paving past the bay's outer side
constexpr float kAlongRoad = 0.9998f;  // cosine of 1 degree: facing along the road

std::optional<engine::Vec2> roadPoint(const ContentValue& v, const level::CityContent& city) {
  auto at = v.vec2();
  if (at && !city.roadAt(*at)) {
    v.fail("is off every road of the city");
    return std::nullopt;
  }
  return at;
}

// Headings turn from +z towards +x, and a ground Vec2 keeps z in its y. Heading 0 gives forward
// (0, 1) and right (1, 0); heading 90 gives forward (1, 0) and right (0, -1).
engine::Vec2 forwardOf(float heading) {
  const float h = heading * engine::kDegToRad;
  return {std::sin(h), std::cos(h)};
}
engine::Vec2 rightOf(float heading) {
  const float h = heading * engine::kDegToRad;
  return {std::cos(h), -std::sin(h)};
}
// Placement is checked with the default footprint, whichever truck later plays.
float bayHalfWidth() { return level::BayLayout::boxHalfSize(level::BayFootprint{}).x; }
float bayHalfLength() { return level::BayLayout::boxHalfSize(level::BayFootprint{}).y; }

struct GroundBox {
  engine::Vec2 min, max;
  // Strict comparisons: boxes that only share an edge do not overlap.
  bool overlaps(engine::Vec2 lo, engine::Vec2 hi) const {
    return min.x < hi.x && lo.x < max.x && min.y < hi.y && lo.y < max.y;
  }
};

// The lay-by's ground rectangle (the stop faces along an axis, so it stays one).
GroundBox layByGround(const MissionStop& stop, const level::CityContent& city) {
  const LayByArea a = layByArea(stop, city);
  const engine::Vec2 f = forwardOf(stop.pose.heading), r = rightOf(stop.pose.heading);
  // Starts inside out so that the first corner sets both ends. All four corners are needed,
  // because the heading decides which of them becomes the minimum.
  GroundBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (float x : {a.min.x, a.max.x})
    for (float z : {a.min.y, a.max.y}) {
      const engine::Vec2 p{stop.pose.at.x + r.x * x + f.x * z, stop.pose.at.y + r.y * x + f.y * z};
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
  return box;
}

std::string groundText(engine::Vec2 p) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "[%.1f, %.1f]", p.x, p.y);
  return buffer;
}

bool insideBuilding(engine::Vec2 p, const level::CityContent& city) {
  for (const level::CityBuilding& b : city.buildings)
    if (std::fabs(p.x - b.at.x) < b.size.x * 0.5f && std::fabs(p.y - b.at.y) < b.size.z * 0.5f) return true;
  return false;
}

// Empty when the stop stands where a truck pulls over; else what is wrong.
std::string stopPlacementFault(const MissionStop& stop, const level::CityContent& city) {
  const StopSide side = stopSide(stop, city);
  if (!side.road) return "must stand beside a road, facing along it";
  if (side.aside <= 0) return "stands on the left of its road for its heading; stops are on the right-hand side";
  const float edge = city.roadWidth * 0.5f;
  // Both limits are measured from the road's edge. On a 12 m road the edge is at 6, so the bay's
  // inner side must lie at 4.5 or more and its outer side at 9.5 or less.
  if (side.aside - bayHalfWidth() < edge - kLaneClear)
    return "its bay reaches into the traffic lane; a stop stands in a lay-by beside it, its bay's inner side at "
           "most 1.5 m inside the road's edge";
  if (side.aside + bayHalfWidth() > edge + kLayByDepth)
    return "stands too far from its road: its bay's outer side is more than 3.5 m beyond the road's edge";
  const GroundBox lay = layByGround(stop, city);
  for (const level::CityBuilding& b : city.buildings)
    if (lay.overlaps({b.at.x - b.size.x * 0.5f, b.at.y - b.size.z * 0.5f}, {b.at.x + b.size.x * 0.5f, b.at.y + b.size.z * 0.5f}))
      return "its lay-by runs into the building at " + groundText(b.at);
  for (const level::CityArea& w : city.water)
    if (lay.overlaps(w.min, w.max)) return "its lay-by runs into " + w.name;
  const engine::Vec2 f = forwardOf(stop.pose.heading), r = rightOf(stop.pose.heading);
  // The same turn from stop space to ground as in layByGround: at heading 90 the spot (4.2, 1.2)
  // lands at the stop's position plus (1.2, -4.2).
  for (const engine::Vec3 w : MissionLayout::waiting) {
    const engine::Vec2 spot{stop.pose.at.x + r.x * w.x + f.x * w.z, stop.pose.at.y + r.y * w.x + f.y * w.z};
    if (city.roadAt(spot)) return "its passengers would wait on a road";
    if (insideBuilding(spot, city)) return "its passengers would wait inside a building";
  }
  return {};
}

}  // namespace

StopSide stopSide(const MissionStop& stop, const level::CityContent& city) {
  const engine::Vec2 f = forwardOf(stop.pose.heading), r = rightOf(stop.pose.heading);
  // A full bay width beyond the farthest place stopPlacementFault accepts, so a stop slightly too
  // far out still finds its road and gets the message about distance.
  const float reach = city.roadWidth * 0.5f + kLayByDepth + bayHalfWidth();
  StopSide best;
  for (const level::CityRoad& road : city.roads) {
    const engine::Vec2 axis = road.alongX() ? engine::Vec2{1, 0} : engine::Vec2{0, 1};
    // The absolute value accepts both driving directions along the road; the heading then decides
    // which side counts as right.
    if (std::fabs(f.x * axis.x + f.y * axis.y) < kAlongRoad) continue;
    const float along = road.alongX() ? stop.pose.at.x : stop.pose.at.y;
    const float lo = road.alongX() ? std::min(road.from.x, road.to.x) : std::min(road.from.y, road.to.y);
    const float hi = road.alongX() ? std::max(road.from.x, road.to.x) : std::max(road.from.y, road.to.y);
    if (along < lo || along > hi) continue;
    const engine::Vec2 off{stop.pose.at.x - road.from.x, stop.pose.at.y - road.from.y};
    // Positive when the stop lies to the right of the road's middle for its own heading. Any point
    // on the middle line would serve, since the forward part of the offset drops out against r.
    const float aside = off.x * r.x + off.y * r.y;
    if (std::fabs(aside) > reach) continue;
    // The road whose middle is nearest wins; on a tie the earlier one in the city's list stays.
    // The result points into city.roads, so the city must outlive it.
    if (!best.road || std::fabs(aside) < std::fabs(best.aside)) best = {&road, aside};
  }
  return best;
}

LayByArea layByArea(const MissionStop& stop, const level::CityContent& city) {
  const StopSide side = stopSide(stop, city);
  const float edge = city.roadWidth * 0.5f;
  // In stop space the road's edge lies at edge - aside: with edge 6 and aside 8 that is -2. The
  // min keeps the whole bay paved when its inner side reaches over the road's edge.
  const float inner = side.road ? std::min(edge - side.aside, -bayHalfWidth()) : -bayHalfWidth();
  const float half = bayHalfLength() + kLayByRamp;
  return {{inner, -half}, {bayHalfWidth() + kLayByRoom, half}};
}

namespace {

std::optional<MissionStop> readStop(const ContentValue& v, const level::CityContent& city) {
  auto name = v["name"].text();
  auto at = v["at"].vec2();
  auto heading = v["heading"].number(Range::within(-360, 360));
  if (!name || !at || !heading) return std::nullopt;
  MissionStop stop{*name, {*at, *heading}};
  // Placement needs all three values, so it is tested only once they have been read; the fault is
  // put on "at", even when the heading is the cause.
  if (const std::string fault = stopPlacementFault(stop, city); !fault.empty()) {
    v["at"].fail(fault);
    return std::nullopt;
  }
  return stop;
}

std::optional<MissionCarLoop> readLoop(const ContentValue& v, const level::CityContent& city) {
  MissionCarLoop loop;
  bool ok = true;
  const ContentValue points = v["points"];
  for (const ContentValue& p : points.list()) {
    auto at = roadPoint(p, city);
    // The point is read before ok is tested, so later points are still checked after a bad one.
    ok = ok && at.has_value();
    if (at) loop.points.push_back(*at);
  }
  // Counted only when every point was good; otherwise a rejected point would also be reported as a
  // list too short.
  if (ok && points.isList() && loop.points.size() < 2) {
    points.fail("must hold at least two points");
    ok = false;
  }
  auto cars = v["cars"].integer(1, kMostCarsPerLoop);
  auto speed = v["speed"].number(Range{0, kFastestCar, true});
  if (!ok || !points.isList() || !cars || !speed) return std::nullopt;
  loop.cars = *cars;
  loop.speed = *speed;
  return loop;
}

std::optional<MissionLevel> readLevel(const ContentValue& v, const level::CityContent& city) {
  MissionLevel level;
  bool ok = true;
  auto number = v["number"].integer(1, level::CityContent::kLevelCount);
  auto target = v["target"].integer(0, 1000);
  for (const ContentValue& s : v["stops"].list()) {
    auto stop = readStop(s, city);
    ok = ok && stop.has_value();
    if (stop) level.stops.push_back(*stop);
  }
  for (const ContentValue& l : v.optional("cars").list()) {
    auto loop = readLoop(l, city);
    ok = ok && loop.has_value();
    if (loop) level.loops.push_back(*loop);
  }
  if (!ok || !number || !target) return std::nullopt;
  level.number = *number;
  level.target = *target;
  // Two stops hold 6 passengers, so a target of 7 is refused; a level without stops can only have
  // target 0.
  const int reachable = static_cast<int>(level.stops.size()) * MissionContent::kPassengersPerStop;
  if (level.target > reachable) {
    v["target"].fail("is more than the " + std::to_string(reachable) + " passengers its stops hold");
    return std::nullopt;
  }
  return level;
}

MissionLoad read(engine::ContentFile& file, const level::CityContent& city) {
  MissionLoad load;
  std::set<int> seen;
  const ContentValue levels = file.root()["levels"];
  for (const ContentValue& l : levels.list()) {
    auto level = readLevel(l, city);
    if (!level) continue;
    // Only levels that read without fault enter the set, so repeating a broken level's number is
    // not reported as a duplicate.
    if (!seen.insert(level->number).second) {
      l["number"].fail("level " + std::to_string(level->number) + " is given twice");
      continue;
    }
    load.content.levels.push_back(*level);
  }
  // Taken after the loop, because the readers add their faults to the file as they go.
  load.errors = file.errors();
  if (!load.ok()) load.content = {};
  return load;
}

}  // namespace

// Leaves the errors to the caller and logs nothing, unlike loadMissionContent.
MissionLoad parseMissionContent(std::string_view text, const std::string& fileName, const level::CityContent& city) {
  engine::ContentFile file(text, fileName);
  return read(file, city);
}

MissionLoad loadMissionContent(const std::string& path, const level::CityContent& city) {
  engine::ContentFile file = engine::ContentFile::load(path);
  MissionLoad load = read(file, city);
  for (const auto& e : load.errors) engine::Log::error(e);
  return load;
}

}  // namespace missions
