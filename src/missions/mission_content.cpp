#include "missions/mission_content.h"

#include <cmath>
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

const MissionLevel* MissionContent::level(int number) const {
  for (const auto& l : levels)
    if (l.number == number) return &l;
  return nullptr;
}

namespace {

constexpr int kMostCarsPerLoop = 6;
constexpr float kFastestCar = 20;  // m/s
constexpr float kStopFromEdge = 1;     // m: a stop's bay reaches this close to the road's edge
constexpr float kOnTheLine = 0.05f;    // m its paint may lie over the edge
constexpr float kAlongRoad = 0.9998f;  // cosine of 1 degree: facing along the road

std::optional<engine::Vec2> roadPoint(const ContentValue& v, const level::CityContent& city) {
  auto at = v.vec2();
  if (at && !city.roadAt(*at)) {
    v.fail("is off every road of the city");
    return std::nullopt;
  }
  return at;
}

// A stop is where a truck pulls over: facing along its road on the right-hand side, its
// painted box on the road and reaching to within kStopFromEdge of the road's edge, and its
// passengers waiting off the road. Empty when it is.
std::string stopPlacementFault(const MissionStop& stop, const level::CityContent& city) {
  const float h = stop.pose.heading * engine::kDegToRad;
  const engine::Vec2 forward{std::sin(h), std::cos(h)}, right{std::cos(h), -std::sin(h)};
  const level::CityRoad* along = nullptr;
  for (const level::CityRoad& r : city.roads) {
    const engine::Vec2 axis = r.alongX() ? engine::Vec2{1, 0} : engine::Vec2{0, 1};
    if (city.roadArea(r).contains(stop.pose.at) && std::fabs(forward.x * axis.x + forward.y * axis.y) > kAlongRoad)
      along = &r;
  }
  if (!along) return "must face along the road it stands on";
  const engine::Vec2 off{stop.pose.at.x - along->from.x, stop.pose.at.y - along->from.y};
  const float aside = off.x * right.x + off.y * right.y;  // m right of the centre line
  const float outer = aside + level::BayLayout::boxHalfSize(level::BayFootprint{}).x;
  const float edge = city.roadWidth * 0.5f;
  if (aside <= 0) return "stands on the left of its road for its heading; stops are on the right-hand side";
  if (outer > edge + kOnTheLine) return "its bay reaches over the road's edge onto the pavement";
  if (outer < edge - kStopFromEdge)
    return "must stand at the lane's edge: its bay's outer side is more than 1 m from the road's edge";
  for (const engine::Vec3 w : MissionLayout::waiting) {
    const engine::Vec2 spot{stop.pose.at.x + right.x * w.x + forward.x * w.z,
                            stop.pose.at.y + right.y * w.x + forward.y * w.z};
    if (city.roadAt(spot)) return "its passengers would wait on a road";
  }
  return {};
}

std::optional<MissionStop> readStop(const ContentValue& v, const level::CityContent& city) {
  auto name = v["name"].text();
  auto at = roadPoint(v["at"], city);
  auto heading = v["heading"].number(Range::within(-360, 360));
  if (!name || !at || !heading) return std::nullopt;
  MissionStop stop{*name, {*at, *heading}};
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
    ok = ok && at.has_value();
    if (at) loop.points.push_back(*at);
  }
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
    if (!seen.insert(level->number).second) {
      l["number"].fail("level " + std::to_string(level->number) + " is given twice");
      continue;
    }
    load.content.levels.push_back(*level);
  }
  load.errors = file.errors();
  if (!load.ok()) load.content = {};
  return load;
}

}  // namespace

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
