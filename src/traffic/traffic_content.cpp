/*
 * Turns traffic text into TrafficContent and checks it against the city in the same pass.
 * readTraffic runs one reader per section; a problem is recorded on the entry it concerns while a
 * default stands in for an unusable value, so reading carries on and one load can report many
 * problems. Entries with problems stay in the content, so a caller has to look at ok() before
 * relying on it.
 */
#include "traffic/traffic_content.h"

#include <algorithm>

#include "platform/engine/content_reader.h"
#include "platform/engine/log.h"
#include "traffic/lane_rules.h"
#include "traffic/traffic_placement.h"

namespace traffic {

using engine::ContentValue;
using engine::Range;

namespace {

// The highest Approach value, kWestbound; it bounds both a junction's missing approach and a
// gate's approach.
constexpr long long kLastApproach = 3;

void failEach(const ContentValue& at, const std::vector<std::string>& problems) {
  for (const std::string& p : problems) at.fail(p);
}

void readSignals(const ContentValue& root, SignalDelays& s) {
  ContentValue v = root.optional("signals");
  // Without a "signals" section the defaults of 8, 2 and 8 s stand.
  if (!v) return;
  v = v.object();
  s.green = v["green"].number(Range::atLeast(0)).value_or(s.green);
  s.yellow = v["yellow"].number(Range::atLeast(0)).value_or(s.yellow);
  s.red = v["red"].number(Range::atLeast(0)).value_or(s.red);
}

void readJunctions(const ContentValue& root, TrafficContent& t, const PlacementRules& rules) {
  for (const ContentValue& e : root.optional("intersections").list()) {
    TrafficJunction j;
    j.name = e["name"].text().value_or("");
    j.type = e["type"].integer(3, 4).value_or(4);
    // A name that could not be read is empty here and is not looked up, which would only add a
    // complaint about an intersection called "".
    if (!j.name.empty())
      if (std::string p = rules.signalled(j.name); !p.empty()) e["name"].fail(p);
    if (j.type == 3) {
      // Read for three-way junctions only. A four-way one keeps -1, which no gate approach (0 to
      // 3) can equal.
      j.missing = e["missing"].integer(0, kLastApproach).value_or(0);
    }
    t.junctions.push_back(j);
  }
}

void readPaths(const ContentValue& root, TrafficContent& t, const PlacementRules& rules,
               LaneRules& lanes) {
  for (const ContentValue& e : root.optional("paths").list()) {
    TrafficPath p;
    p.name = e["name"].text().value_or("");
    p.speed = e["speed"].number(Range::positive()).value_or(p.speed);
    for (const ContentValue& q : e["points"].list())
      if (auto v = q.vec2()) p.points.push_back(*v);
    // Points that do not parse were dropped above, so a list of three with two bad ones counts as
    // one point and fails here. Gate points and the cars' next index the list that is left.
    if (e["points"].isList() && p.points.size() < 2) e["points"].fail("needs two points or more");
    failEach(e["points"], rules.laneOver(p.points));
    failEach(e["points"], lanes.runsIntoObstacle(p.points));
    lanes.addPathLane(p.name, p.points);
    // Signed on purpose: an empty path gives -1, which max() lifts to a range of 0 to 0, where an
    // unsigned size would wrap to a huge number. Five points allow 0 to 4.
    const long long last = static_cast<long long>(p.points.size()) - 1;
    for (const ContentValue& g : e.optional("gates").list()) {
      TrafficGate gate;
      gate.point = g["point"].integer(0, std::max(0LL, last)).value_or(0);
      gate.approach = g["approach"].integer(0, kLastApproach).value_or(0);
      gate.intersection = g["intersection"].text().value_or("");
      if (!gate.intersection.empty())
        if (std::string problem = rules.signalled(gate.intersection); !problem.empty()) g["intersection"].fail(problem);
      // Needs readJunctions to have run. An intersection the traffic file does not list gives null
      // and passes, since only a listed three-way junction lacks an approach.
      if (const TrafficJunction* j = t.junction(gate.intersection); j && j->type == 3 && j->missing == gate.approach)
        g["approach"].fail("the intersection has no such approach");
      p.gates.push_back(gate);
    }
    for (const ContentValue& c : e.optional("cars").list()) {
      PathCar car;
      // The clearance check runs only on a position that was read; otherwise the car would be
      // judged at the origin, where the file never put it.
      if (auto at = c["at"].vec2()) {
        car.at = *at;
        failEach(c["at"], rules.carAt(car.at));
      }
      car.next = c["next"].integer(0, std::max(0LL, last)).value_or(0);
      car.colour = c.optional("colour").colour().value_or(car.colour);
      p.cars.push_back(car);
    }
    t.paths.push_back(std::move(p));
  }
}

void readAiCars(const ContentValue& root, TrafficContent& t, const PlacementRules& rules,
                const LaneRules& lanes) {
  for (const ContentValue& e : root.optional("aiCars").list()) {
    AiCarDef a;
    a.name = e["name"].text().value_or("");
    for (const ContentValue& q : e["route"].list())
      if (auto v = q.vec2()) a.route.push_back(*v);
    if (e["route"].isList() && a.route.size() < 2) e["route"].fail("needs two points or more");
    // Compares with the lanes readPaths has stored in `lanes`, so with no paths read yet this
    // would find nothing.
    failEach(e["route"], lanes.runsAlongPathLane(a.route));
    failEach(e["route"], lanes.runsIntoObstacle(a.route));
    a.heading = e["heading"].number().value_or(0);
    a.speed = e.optional("speed").number(Range::positive()).value_or(a.speed);
    a.trigger = e.optional("trigger").vec3(Range::positive()).value_or(a.trigger);
    a.colour = e.optional("colour").colour().value_or(a.colour);
    // Comes after heading and trigger because triggerAt needs both to turn and size the volume.
    if (auto at = e["at"].vec2()) {
      a.at = *at;
      failEach(e["at"], rules.carAt(a.at));
      failEach(e["at"], lanes.standsInPathLane(a.at));
      // A volume problem is reported on the "trigger" entry if the file gives one. With the
      // default size there is no such entry, so it goes to the car's position.
      failEach(e.optional("trigger") ? e["trigger"] : e["at"], rules.triggerAt(a.at, a.heading, a.trigger));
    }
    t.aiCars.push_back(std::move(a));
  }
}

void readEnemyCars(const ContentValue& root, TrafficContent& t, const PlacementRules& rules,
                   const LaneRules& lanes) {
  for (const ContentValue& e : root.optional("enemyCars").list()) {
    EnemyCarDef d;
    d.name = e["name"].text().value_or("");
    d.heading = e["heading"].number().value_or(0);
    d.health = e.optional("health").integer(1).value_or(d.health);
    if (auto at = e["at"].vec2()) {
      d.at = *at;
      failEach(e["at"], rules.carAt(d.at));
      failEach(e["at"], lanes.standsInPathLane(d.at));
    }
    t.enemyCars.push_back(d);
  }
}

TrafficLoad readTraffic(const engine::ContentFile& file, const level::CityContent& city) {
  TrafficLoad load;
  const PlacementRules rules(city);
  LaneRules lanes(city);
  ContentValue root = file.root().object();
  readSignals(root, load.content.signals);
  // Junctions go before paths, whose gates look up which approach a three-way intersection lacks.
  readJunctions(root, load.content, rules);
  readPaths(root, load.content, rules, lanes);  // the path lanes first: the cars keep out of them
  readAiCars(root, load.content, rules, lanes);
  readEnemyCars(root, load.content, rules, lanes);
  // Copied last, once the readers have recorded their problems; taken earlier, the list would be
  // short and ok() could be true for a bad file.
  load.errors = file.errors();
  return load;
}

}  // namespace

// The first junction of that name wins if there are several. The pointer points into `junctions`,
// so adding to that vector can invalidate it.
const TrafficJunction* TrafficContent::junction(std::string_view name) const {
  for (const auto& j : junctions)
    if (j.name == name) return &j;
  return nullptr;
}

TrafficLoad parseTrafficContent(std::string_view text, const std::string& fileName, const level::CityContent& city) {
  return readTraffic(engine::ContentFile(text, fileName), city);
}

// Logging does not stop the load: the content comes back together with its errors.
TrafficLoad loadTrafficContent(const std::string& path, const level::CityContent& city) {
  TrafficLoad load = readTraffic(engine::ContentFile::load(path), city);
  for (const std::string& e : load.errors) engine::Log::error(e);
  return load;
}

}  // namespace traffic
