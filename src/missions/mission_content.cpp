/*
 * Turns mission text into checked level data, from the file root down through levels, stops and
 * car loops. Each reader returns an empty optional when its part is bad, and problems are noted on
 * the content file, so reading goes on and one run can gather several errors. The result is all or
 * nothing: read copies the file's errors into the load and empties the content if there are any.
 */
#include "missions/mission_content.h"

#include <optional>
#include <set>

#include "platform/engine/content_reader.h"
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

// An empty result means either no valid point or one off the roads; only the second is reported
// here.
std::optional<engine::Vec2> roadPoint(const ContentValue& v, const level::CityContent& city) {
  auto at = v.vec2();
  if (at && !city.roadAt(*at)) {
    v.fail("is off every road of the city");
    return std::nullopt;
  }
  return at;
}

std::optional<MissionStop> readStop(const ContentValue& v, const level::CityContent& city) {
  auto name = v["name"].text();
  auto at = roadPoint(v["at"], city);
  auto heading = v["heading"].number(Range::within(-360, 360));
  // Tested only after all three entries were read, so a bad name does not hide a bad heading.
  if (!name || !at || !heading) return std::nullopt;
  return MissionStop{*name, {*at, *heading}};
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
  // The count is checked only if every point was good; otherwise dropped points would cause a
  // second, misleading error.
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
  // Two stops hold 2 * 3 = 6 passengers, so a target of 6 passes and 7 is refused, since that
  // level could never reach its final parking.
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
    // Only levels that read well enter the set; of two with the same number, the later is
    // reported.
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
