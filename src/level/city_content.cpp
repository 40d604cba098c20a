/*
 * City text becomes a CityContent here in three reading passes, followed by two rounds of cross
 * checks that compare the entries with each other. The order matters: levels look up pumps read
 * earlier, and each round of checks starts only if the file has no error so far. Problems do not
 * stop a pass; they gather in the content file and are copied into the result at the end.
 * CitySources runs alongside the content, so that a check working on plain data by index can still
 * report at the right place in the text.
 */
#include "level/city_content.h"

#include <cmath>
#include <optional>
#include <set>

#include "level/road_graph.h"
#include "level/route_search.h"
#include "platform/engine/content_reader.h"
#include "platform/engine/log.h"

namespace level {

using engine::Vec2;

// ---- Look-ups ---------------------------------------------------------------------------

const CityPump* CityContent::pump(std::string_view name) const {
  // The pointer returned points into `pumps`, so it holds only until that vector changes.
  for (const auto& p : pumps)
    if (p.name == name) return &p;
  return nullptr;
}

// An unknown target silently gives the refinery's bay, so a caller that must tell the difference
// has to ask pump() first.
CityPose CityContent::targetBay(const CityLevel& level) const {
  if (level.atRefinery()) return refinery.bay;
  const CityPump* p = pump(level.target);
  return p ? p->bay : refinery.bay;
}

std::vector<float> CityContent::levelsMin() const {
  std::vector<float> out;
  for (const auto& l : levels) out.push_back(l.minutes);
  return out;
}

// Widens the centre line by half the road width, but only across the road; the ends are not
// extended. With a width of 14, a road from (-100, 0) to (100, 0) covers (-100, -7) to (100, 7).
// Taking min and max makes the result the same whichever end is `from`.
CityArea CityContent::roadArea(const CityRoad& road) const {
  float h = roadWidth * 0.5f;
  return {road.name,
          {std::min(road.from.x, road.to.x) - (road.alongX() ? 0 : h),
           std::min(road.from.y, road.to.y) - (road.alongX() ? h : 0)},
          {std::max(road.from.x, road.to.x) + (road.alongX() ? 0 : h),
           std::max(road.from.y, road.to.y) + (road.alongX() ? h : 0)}};
}

// Where roads cross, the first one in list order is returned. Points exactly on a road's edge
// count as on it.
const CityRoad* CityContent::roadAt(Vec2 p) const {
  for (const auto& r : roads)
    if (roadArea(r).contains(p)) return &r;
  return nullptr;
}

namespace {

using engine::ContentValue;
using engine::Range;

// Where each entry that the cross checks name stands in the file, in step with the content
// (the checks run only once every entry was read without a problem).
struct CitySources {
  // Index i here must belong to index i of the content's vector of the same name, so both are
  // appended together and only after the entry was accepted.
  std::vector<ContentValue> roads, buildings, intersections, trees, pumps, railings, levels;
};

// On failure `out` keeps its old value, so callers must test the result before using it.
bool positiveSize(const ContentValue& v, engine::Vec3& out) {
  auto size = v.vec3(Range::positive());
  if (size) out = *size;
  return size.has_value();
}

// Both fields are read before either is tested, so a bad "at" does not keep "heading" from being
// looked at.
std::optional<CityPose> pose(const ContentValue& v) {
  auto at = v["at"].vec2();
  auto heading = v["heading"].number();
  if (!at || !heading) return std::nullopt;
  return CityPose{*at, *heading};
}

// `a` is already filled when the corners turn out to be in the wrong order, so only the return
// value tells whether it may be used. An area of zero width or depth is refused too.
bool validArea(const ContentValue& v, CityArea& a) {
  auto name = v["name"].text();
  auto min = v["min"].vec2();
  auto max = v["max"].vec2();
  if (!name || !min || !max) return false;
  a = {*name, *min, *max};
  if (a.max.x <= a.min.x || a.max.y <= a.min.y) {
    v["max"].fail("must lie beyond \"min\" on both axes");
    return false;
  }
  return true;
}

// The position and heading sit directly in the obstacle's own entry, which is why the whole entry
// goes to pose().
std::optional<CityObstacle> obstacle(const ContentValue& v) {
  auto name = v["name"].text();
  auto kind = v["kind"].oneOf({"barrier", "crate", "cone"});
  auto at = pose(v);
  engine::Vec3 size;
  bool sized = positiveSize(v["size"], size);
  if (!name || !kind || !at || !sized) return std::nullopt;
  // oneOf gives the index of the matching word, so this table must keep the order of the words
  // above: "crate" is 1 and picks Crate.
  static constexpr ObstacleKind kKinds[] = {ObstacleKind::Barrier, ObstacleKind::Crate,
                                            ObstacleKind::Cone};
  return CityObstacle{*name, kKinds[*kind], *at, size};
}

// ---- The whole file ---------------------------------------------------------------------

void parseLayout(const ContentValue& root, CityContent& c, CitySources& where) {
  // A value that cannot be read leaves the default from CityContent in place, so the later passes
  // still have usable numbers.
  ContentValue ground = root["ground"].object();
  c.groundHalfSize = ground["halfSize"].number(Range::positive()).value_or(c.groundHalfSize);
  c.groundColour = ground["colour"].colour().value_or(c.groundColour);
  c.roadWidth = root["roadWidth"].number(Range::positive()).value_or(c.roadWidth);

  ContentValue roads = root["roads"];
  for (const ContentValue& e : roads.list()) {
    auto name = e["name"].text();
    auto from = e["from"].vec2();
    auto to = e["to"].vec2();
    auto oneWay = e.optional("oneWay").boolean();
    // An absent "oneWay" means two-way traffic, while one that is present but not a boolean drops
    // the road.
    if (!name || !from || !to || (e.optional("oneWay") && !oneWay)) continue;
    bool alongX = from->y == to->y, alongZ = from->x == to->x;
    // Exactly one of the two must hold. From (0, 0) to (50, 0) only alongX is true; a slanted road
    // makes both false and a road of no length makes both true. checkRoadEnds divides by the
    // length and relies on this.
    if (alongX == alongZ) {
      e.fail("must run straight along x or z and have two different ends");
      continue;
    }
    c.roads.push_back({*name, *from, *to, oneWay.value_or(false)});
    where.roads.push_back(e);
  }
  // Tests the list in the file rather than c.roads, so a list whose entries were all rejected is
  // not also called empty.
  if (roads.isList() && roads.size() == 0) roads.fail("must hold at least one road");

  for (const ContentValue& e : root["water"].list()) {
    CityArea a;
    if (validArea(e, a)) c.water.push_back(a);
  }

  ContentValue refinery = root["refinery"].object();
  bool site = validArea(refinery, c.refinery.site);
  auto bay = refinery["bay"].vec2();
  auto heading = refinery["heading"].number();
  if (bay && heading) c.refinery.bay = {*bay, *heading};
  // Tested only when both parts were read, since a half-read site would give a misleading second
  // error.
  if (site && bay && !c.refinery.site.contains(*bay))
    refinery["bay"].fail("must lie on the refinery's site");

  std::set<std::string> names;
  for (const ContentValue& e : root["pumps"].list()) {
    auto name = e["name"].text();
    auto bay = pose(e);
    if (!name || !bay) continue;
    // "refinery" is reserved because targetBay tests for that word first, so a pump of that name
    // could never be a level's target.
    if (*name == "refinery" || !names.insert(*name).second) {
      e["name"].fail("is already taken");
      continue;
    }
    c.pumps.push_back({*name, *bay});
    where.pumps.push_back(e);
  }
}

void parseScenery(const ContentValue& root, CityContent& c, CitySources& where) {
  for (const ContentValue& e : root["intersections"].list()) {
    auto name = e["name"].text();
    auto at = e["at"].vec2();
    auto signals = e.optional("signals").boolean();
    if (!name || !at || (e.optional("signals") && !signals)) continue;
    c.intersections.push_back({*name, *at, signals.value_or(false)});
    where.intersections.push_back(e);
  }
  for (const ContentValue& e : root["buildings"].list()) {
    CityBuilding b;
    auto at = e["at"].vec2();
    bool sized = positiveSize(e["size"], b.size);
    auto colour = e["colour"].colour();
    if (!at || !sized || !colour) continue;
    b.at = *at;
    b.colour = *colour;
    c.buildings.push_back(b);
    where.buildings.push_back(e);
  }
  for (const ContentValue& e : root["trees"].list()) {
    if (auto p = e.vec2()) {
      c.trees.push_back(*p);
      where.trees.push_back(e);
    }
  }
  // Obstacles keep no source entry; later checks report at the level's start point and give the
  // obstacle's name.
  for (const ContentValue& e : root["obstacles"].list())
    if (auto o = obstacle(e)) c.obstacles.push_back(*o);
  for (const ContentValue& e : root.optional("railings").list()) {
    auto name = e["name"].text();
    auto from = e["from"].vec2();
    auto to = e["to"].vec2();
    if (!name || !from || !to) continue;
    // The same straightness test as for roads. railedAcross measures the distance to one end of a
    // railing only, which is enough because a railing square to the road has both ends equally far
    // ahead.
    if ((from->y == to->y) == (from->x == to->x)) {
      e.fail("must run straight along x or z and have two different ends");
      continue;
    }
    c.railings.push_back({*name, *from, *to});
    where.railings.push_back(e);
  }
}

// Must run after parseLayout, because targets are looked up among the pumps already read.
void parseLevels(const ContentValue& root, CityContent& c, CitySources& where) {
  ContentValue levels = root["levels"];
  std::vector<ContentValue> list = levels.list();
  if (levels.isList() && static_cast<int>(list.size()) != CityContent::kLevelCount)
    levels.fail("must hold " + std::to_string(CityContent::kLevelCount) + " levels, it holds " +
                std::to_string(list.size()));
  for (std::size_t i = 0; i < list.size(); ++i) {
    ContentValue e = list[i].object();
    if (!e) continue;
    // Each problem is reported on its own; the level keeps its place so later numbers match.
    CityLevel l;
    // The number comes from the place in the list; the one written in the file is only compared
    // with it.
    l.number = static_cast<int>(i + 1);
    if (auto number = e["number"].number(); number && *number != static_cast<float>(l.number))
      e["number"].fail("must be " + std::to_string(l.number) + " (levels are listed in order)");
    // A start point that cannot be read keeps its default and the level is still added, so the
    // levels after it do not move up.
    l.start = pose(e["start"]).value_or(l.start);
    l.truckpos = pose(e["truckpos"]).value_or(l.truckpos);
    l.minutes = e["minutes"].number(Range::positive()).value_or(l.minutes);
    if (auto target = e["target"].text()) {
      l.target = *target;
      // Level 1 gives 1 % 2 = 1 and must name the refinery; level 2 gives 0 and must name a pump.
      bool filling = l.number % 2 == 1;  // odd levels fill at the refinery, even ones deliver
      if (filling && !l.atRefinery())
        e["target"].fail("must be \"refinery\" on odd levels");
      else if (!filling && !c.pump(l.target))
        e["target"].fail(engine::quoted(l.target) + " is not a pump of the city");
    }
    for (const ContentValue& o : e.optional("obstacles").list())
      if (auto ob = obstacle(o)) l.obstacles.push_back(*ob);
    c.levels.push_back(std::move(l));
    where.levels.push_back(e);
  }
}

// ---- Cross checks: where things stand against each other --------------------------------

struct Box2 {
  Vec2 min, max;
  bool overlaps(const Box2& o) const {
    // Strict comparisons mean that boxes which only touch do not overlap: a building whose wall
    // stands at x = 7 is clear of a road ending at x = 7.
    return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y;
  }
};

// Takes half sizes, so callers halve full widths first. The y of a Vec2 is the world z.
Box2 around(Vec2 at, float halfX, float halfZ) { return {{at.x - halfX, at.y - halfZ}, {at.x + halfX, at.y + halfZ}}; }
Box2 boxOf(const CityArea& a) { return {a.min, a.max}; }

// The ground a heading-turned footprint covers (its bounding rectangle).
Box2 footprint(const CityPose& p, float halfWidth, float halfLength) {
  // At heading 90 the sine is 1 and the cosine 0, so half sizes of 1.6 and 6.5 swap to 6.5 along x
  // and 1.6 along z. At 45 both become about 5.7, more than the turned shape itself covers, so
  // checks at slanting headings err on the strict side. Absolute values keep the half sizes from
  // going negative in other quadrants.
  float h = p.heading * 3.14159265f / 180;
  float s = std::fabs(std::sin(h)), c = std::fabs(std::cos(h));
  return around(p.at, halfWidth * c + halfLength * s, halfWidth * s + halfLength * c);
}

Box2 boxOf(const CityRailing& r) {
  // A railing is stored as a bare line; this gives it a body, and also lengthens it by the same
  // amount at both ends.
  constexpr float kHalfThickness = 0.2f;  // m
  return {{std::min(r.from.x, r.to.x) - kHalfThickness, std::min(r.from.y, r.to.y) - kHalfThickness},
          {std::max(r.from.x, r.to.x) + kHalfThickness, std::max(r.from.y, r.to.y) + kHalfThickness}};
}

constexpr float kTruckHalfWidth = 1.6f;   // m, with a little room
constexpr float kTruckHalfLength = 6.5f;  // m
// A half length like the one above, so the lane checked is 26 m long with the bay in its middle.
constexpr float kPumpLaneHalfLength = 13;  // m: the forecourt a tanker crosses to reach the bay

// A truck that runs straight off the end of a road must meet a railing before any water
// that lies this close ahead.
constexpr float kRoadEndReach = 40;  // m beyond the road's end

// Whether a railing lies across the way from the end of `road` at `end` (pointing out
// along `out`) within `reach` m: square to the road and as wide as it.
bool railedAcross(const CityContent& c, const CityRoad& road, Vec2 end, Vec2 out, float reach) {
  const float half = c.roadWidth * 0.5f;
  for (const auto& r : c.railings) {
    // A railing parallel to the road cannot close it off.
    if (r.alongX() == road.alongX()) continue;
    const float at = dot2(r.from - end, out);
    // This may point to either side of the road; the min and max below make the sign irrelevant.
    const Vec2 side{out.y, out.x};  // across the road (axis-aligned)
    const float a = dot2(r.from - end, side), b = dot2(r.to - end, side);
    // For a 14 m road ending at (100, 0) and heading east, a railing from (104, -8) to (104, 8)
    // gives at = 4, a = -8 and b = 8, so it counts for a reach above 4. A railing level with the
    // road's end does not count, and with a reach of 0 none can. One railing must span the full
    // width; two shorter ones are not added together.
    if (at > 0 && at < reach && std::min(a, b) <= -half && std::max(a, b) >= half) return true;
  }
  return false;
}

void checkRoadEnds(const CityContent& c, const CitySources& where) {
  const float half = c.roadWidth * 0.5f;
  for (std::size_t i = 0; i < c.roads.size(); ++i) {
    const CityRoad& road = c.roads[i];
    // Both ends are tested, even on one-way roads, with `out` pointing away from the road each
    // time.
    for (const auto& [end, other] : {std::pair{road.to, road.from}, std::pair{road.from, road.to}}) {
      const Vec2 way = end - other;
      const float length = std::sqrt(dot2(way, way));
      const Vec2 out{way.x / length, way.y / length};
      const Vec2 side{out.y, out.x};
      // The strip of ground ahead, as wide as the road: ending at (100, 0) and heading east, a 14
      // m road gives x from 100 to 140 and z from -7 to 7. Min and max are needed because `out`
      // can point towards lower coordinates. One part of `side` is zero, so the widening acts
      // across the road only.
      const Box2 ahead{{std::min(end.x, end.x + out.x * kRoadEndReach) - std::fabs(side.x) * half,
                        std::min(end.y, end.y + out.y * kRoadEndReach) - std::fabs(side.y) * half},
                       {std::max(end.x, end.x + out.x * kRoadEndReach) + std::fabs(side.x) * half,
                        std::max(end.y, end.y + out.y * kRoadEndReach) + std::fabs(side.y) * half}};
      for (const auto& w : c.water) {
        if (!ahead.overlaps(boxOf(w))) continue;
        // How far ahead the water begins: its nearer side along the road's way out.
        const float near = std::min(dot2(w.min - end, out), dot2(w.max - end, out));
        // The railing has to stand before the water's nearer side. Water that already begins at or
        // behind the road's end gives a reach of 0 and is therefore reported whatever railings
        // there are.
        if (railedAcross(c, road, end, out, std::max(0.0f, near))) continue;
        where.roads[i].fail("ends " + std::to_string(int(std::max(0.0f, near))) + " m from water " +
                            engine::quoted(w.name) + " with no railing across its way");
      }
    }
  }
}

void checkPlacement(const CityContent& c, const CitySources& where) {
  // Gives the first water area that overlaps the box, so an entry lying in two of them is reported
  // once. The road loops below report each road separately.
  auto inWater = [&](const Box2& b) -> const CityArea* {
    for (const auto& w : c.water)
      if (b.overlaps(boxOf(w))) return &w;
    return nullptr;
  };
  for (std::size_t i = 0; i < c.buildings.size(); ++i) {
    const auto& b = c.buildings[i];
    Box2 box = around(b.at, b.size.x * 0.5f, b.size.z * 0.5f);
    for (const auto& road : c.roads)
      if (box.overlaps(boxOf(c.roadArea(road))))
        where.buildings[i].fail("stands on road " + engine::quoted(road.name));
    if (const CityArea* w = inWater(box))
      where.buildings[i].fail("stands in water " + engine::quoted(w->name));
  }
  for (std::size_t i = 0; i < c.intersections.size(); ++i) {
    // Counts roads along x and along z separately, since two roads in the same direction that meet
    // end to end are not a crossing.
    int along[2] = {0, 0};
    for (const auto& road : c.roads)
      if (c.roadArea(road).contains(c.intersections[i].at)) along[road.alongX() ? 0 : 1]++;
    if (!along[0] || !along[1])
      where.intersections[i]["at"].fail("does not lie where two roads cross");
  }
  for (std::size_t i = 0; i < c.trees.size(); ++i) {
    // A tree is only a point in the data, so a square of 1 m stands in for its trunk.
    Box2 trunk = around(c.trees[i], 0.5f, 0.5f);
    for (const auto& road : c.roads)
      if (trunk.overlaps(boxOf(c.roadArea(road))))
        where.trees[i].fail("stands on road " + engine::quoted(road.name));
    if (const CityArea* w = inWater(trunk))
      where.trees[i].fail("stands in water " + engine::quoted(w->name));
  }
  for (std::size_t i = 0; i < c.pumps.size(); ++i) {
    const CityPump& p = c.pumps[i];
    const ContentValue& entry = where.pumps[i];
    if (inWater(footprint(p.bay, kTruckHalfWidth, kTruckHalfLength)))
      entry.fail("its bay lies in water");
    // Only the middle of the bay is tested here, not the truck's whole footprint, so a bay close
    // beside a road is accepted even if the truck would reach over its edge.
    if (c.roadAt(p.bay.at)) entry.fail("its bay lies on a road; it must stand beside one");
    // The bay and the lane in and out of it must be clear of buildings.
    Box2 lane = footprint(p.bay, kTruckHalfWidth, kPumpLaneHalfLength);
    for (std::size_t b = 0; b < c.buildings.size(); ++b) {
      const auto& building = c.buildings[b];
      if (lane.overlaps(around(building.at, building.size.x * 0.5f, building.size.z * 0.5f)))
        entry.fail("its bay is blocked by " + where.buildings[b].entry());
    }
  }
  for (std::size_t i = 0; i < c.railings.size(); ++i) {
    const Box2 box = boxOf(c.railings[i]);
    for (const auto& road : c.roads)
      if (box.overlaps(boxOf(c.roadArea(road))))
        where.railings[i].fail("stands on road " + engine::quoted(road.name));
    if (const CityArea* w = inWater(box))
      where.railings[i].fail("stands in water " + engine::quoted(w->name));
  }
  checkRoadEnds(c, where);
  // Used for both start points of a level. The road test looks at the middle of the truck, while
  // water and obstacles are tested against its whole footprint. `extra` holds the level's own
  // obstacles, which block a start just as the city's shared ones do.
  auto checkStart = [&](const ContentValue& entry, const CityPose& pose,
                        const std::vector<CityObstacle>& extra) {
    if (!c.roadAt(pose.at)) entry.fail("does not lie on a road");
    Box2 truck = footprint(pose, kTruckHalfWidth, kTruckHalfLength);
    if (const CityArea* w = inWater(truck)) entry.fail("lies in water " + engine::quoted(w->name));
    for (const auto* list : {&c.obstacles, &extra})
      for (const auto& o : *list)
        if (truck.overlaps(footprint(o.pose, o.size.x * 0.5f, o.size.z * 0.5f)))
          entry.fail("is blocked by obstacle " + engine::quoted(o.name));
  };
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    // Looking up the entry by key puts the error on this start point and not on the level as a
    // whole.
    checkStart(where.levels[i]["start"], c.levels[i].start, c.levels[i].obstacles);
    checkStart(where.levels[i]["truckpos"], c.levels[i].truckpos, c.levels[i].obstacles);
  }
}

// A level starts in a lane, facing along it, with a way to its target and clear road ahead:
// nothing that fails the level (an obstacle, water) along the first stretch of that way.
constexpr float kStartLaneSlack = 1.2f;     // m off the lane's middle
constexpr float kStartHeadingSlack = 10;    // degrees off the lane's direction
constexpr float kClearAhead = 25;           // m of the route from the start

// First finds a lane that fits the pose, then a route from there to the target, then checks the
// ground along the route's beginning. The first two steps return on failure, because each later
// one needs the result of the one before.
void checkStartRoute(const CityContent& c, const ContentValue& entry, const CityLevel& level, const CityPose& pose,
                     const RoadGraph& graph) {
  const Vec2 dir = headingDir(pose.heading);
  bool inLane = false;
  for (const RoadEdge& e : graph.edges()) {
    const Vec2 start = graph.lanePoint(e, 0);
    // Splits the offset from the lane's beginning into a part along the lane and a part across it.
    // In a lane running north from (3.5, 0), a truck at (4.2, 20) is 20 m along and 0.7 m to the
    // side, within the slack.
    const float along = dot2(pose.at - start, e.dir), side = dot2(pose.at - start, rightOf(e.dir));
    // The dot product of two directions is the cosine of the angle between them, and it grows as
    // the angle shrinks, hence >=. A truck 5 degrees off gives 0.996 against a limit of 0.985 and
    // passes; one facing the wrong way gives about -1.
    if (along >= 0 && along <= e.length && std::fabs(side) <= kStartLaneSlack &&
        dot2(dir, e.dir) >= std::cos(kStartHeadingSlack * engine::kDegToRad))
      inLane = true;
  }
  if (!inLane) {
    entry.fail("does not stand in a lane facing along it (traffic keeps to the right)");
    return;
  }
  const CityPose bay = c.targetBay(level);
  // The headings at both ends go into the search along with the positions, so the way the truck
  // faces at the start and in the bay is part of the question.
  const Route route = findRoute(graph, {pose.at, dir}, {bay.at, headingDir(bay.heading)});
  if (!route.found) {
    entry.fail("has no way along open lanes to its target " + engine::quoted(level.target));
    return;
  }
  // The ground the truck sweeps along the first metres of the route.
  auto swept = [&](const Box2& b) {
    // Samples the route at every metre from 0 to 25, both included. A coarser step could leave
    // gaps between the squares and miss a thin obstacle.
    for (float d = 0; d <= kClearAhead; d += 1) {
      const Vec2 p = route.pointAt(d);
      // A square that does not turn with the route is enough here, as it reaches equally far ahead
      // and to the sides.
      if (b.overlaps(around(p, kLaneClearHalfWidth, kLaneClearHalfWidth))) return true;
    }
    return false;
  };
  for (const auto* list : {&c.obstacles, &level.obstacles})
    for (const auto& o : *list)
      if (swept(footprint(o.pose, o.size.x * 0.5f, o.size.z * 0.5f)))
        entry.fail("has obstacle " + engine::quoted(o.name) + " within " + std::to_string(int(kClearAhead)) +
                   " m of road ahead");
  for (const auto& w : c.water)
    if (swept(boxOf(w)))
      entry.fail("has water " + engine::quoted(w.name) + " within " + std::to_string(int(kClearAhead)) +
                 " m of road ahead");
}

void checkStartRoutes(const CityContent& c, const CitySources& where) {
  for (std::size_t i = 0; i < c.levels.size(); ++i) {
    const CityLevel& level = c.levels[i];
    // Without a known pump, targetBay would fall back to the refinery and the route would be
    // checked to the wrong place.
    if (!level.atRefinery() && !c.pump(level.target)) continue;  // reported already
    // Built anew for each level, because the level's own obstacles go into the graph.
    const RoadGraph graph = RoadGraph::build(c, level.obstacles);
    checkStartRoute(c, where.levels[i]["start"], level, level.start, graph);
    checkStartRoute(c, where.levels[i]["truckpos"], level, level.truckpos, graph);
  }
}

CityLoad readCity(const engine::ContentFile& file) {
  CityLoad load;
  CitySources where;
  ContentValue root = file.root().object();
  CityContent& c = load.content;
  parseLayout(root, c, where);
  parseScenery(root, c, where);
  parseLevels(root, c, where);
  // The checks index `where` by position in the content, which is sound only after clean reading.
  // Routes wait for clean placement in turn, so route errors can first appear once the placement
  // errors are gone.
  if (file.ok()) checkPlacement(c, where);
  if (file.ok()) checkStartRoutes(c, where);
  // Taken last, so that it includes what the cross checks added.
  load.errors = file.errors();
  return load;
}

}  // namespace

// Does not log anything; the caller gets the errors in the result and decides what to do with
// them.
CityLoad parseCityContent(std::string_view text, const std::string& fileName) {
  return readCity(engine::ContentFile(text, fileName));
}

CityLoad loadCityContent(const std::string& path) {
  CityLoad load = readCity(engine::ContentFile::load(path));
  // Content is returned even when there are errors, so callers need to test ok() before using it.
  for (const auto& e : load.errors) engine::Log::error(e);
  return load;
}

}  // namespace level
