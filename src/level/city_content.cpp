#include "level/city_content.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/engine/log.h"

namespace level {

using engine::Vec2;
using Json = nlohmann::json;

// ---- Look-ups ---------------------------------------------------------------------------

const CityPump* CityContent::pump(std::string_view name) const {
  for (const auto& p : pumps)
    if (p.name == name) return &p;
  return nullptr;
}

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

CityArea CityContent::roadArea(const CityRoad& road) const {
  float h = roadWidth * 0.5f;
  return {road.name,
          {std::min(road.from.x, road.to.x) - (road.alongX() ? 0 : h),
           std::min(road.from.y, road.to.y) - (road.alongX() ? h : 0)},
          {std::max(road.from.x, road.to.x) + (road.alongX() ? 0 : h),
           std::max(road.from.y, road.to.y) + (road.alongX() ? h : 0)}};
}

const CityRoad* CityContent::roadAt(Vec2 p) const {
  for (const auto& r : roads)
    if (roadArea(r).contains(p)) return &r;
  return nullptr;
}

namespace {

// ---- Reading one entry at a time, naming it in every error ------------------------------

class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

  void fail(const std::string& entry, const std::string& what) {
    errors_.push_back(file_ + ": " + (entry.empty() ? "" : entry + ": ") + what);
  }

  bool number(const Json& obj, const char* key, const std::string& entry, float& out, bool required = true) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(entry, std::string("\"") + key + "\" is missing");
      return false;
    }
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      fail(entry, std::string("\"") + key + "\" must be a number");
      return false;
    }
    out = it->get<float>();
    return true;
  }

  bool text(const Json& obj, const char* key, const std::string& entry, std::string& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) {
      fail(entry, std::string("\"") + key + "\" must be a non-empty text");
      return false;
    }
    out = it->get<std::string>();
    return true;
  }

  // A list of n finite numbers.
  bool numbers(const Json& obj, const char* key, const std::string& entry, float* out, int n, bool required = true) {
    auto it = obj.find(key);
    if (it == obj.end()) {
      if (required) fail(entry, std::string("\"") + key + "\" is missing");
      return false;
    }
    return numbersOf(*it, key, entry, out, n);
  }

  bool numbersOf(const Json& v, const char* key, const std::string& entry, float* out, int n) {
    bool ok = v.is_array() && static_cast<int>(v.size()) == n;
    for (int i = 0; ok && i < n; ++i) ok = v[i].is_number() && std::isfinite(v[i].get<double>());
    if (!ok) {
      fail(entry, std::string("\"") + key + "\" must be a list of " + std::to_string(n) + " numbers");
      return false;
    }
    for (int i = 0; i < n; ++i) out[i] = v[i].get<float>();
    return true;
  }

  bool point(const Json& obj, const char* key, const std::string& entry, Vec2& out) {
    return numbers(obj, key, entry, &out.x, 2);
  }

  bool colour(const Json& obj, const char* key, const std::string& entry, engine::Color& out) {
    float c[3];
    if (!numbers(obj, key, entry, c, 3)) return false;
    for (float x : c)
      if (x < 0 || x > 1) {
        fail(entry, std::string("\"") + key + "\" values must lie within 0..1");
        return false;
      }
    out = {c[0], c[1], c[2], 1};
    return true;
  }

  bool pose(const Json& obj, const char* key, const std::string& entry, CityPose& out) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_object()) {
      fail(entry, std::string("\"") + key + "\" must be an object with \"at\" and \"heading\"");
      return false;
    }
    std::string sub = entry + " " + key;
    bool ok = point(*it, "at", sub, out.at);
    return number(*it, "heading", sub, out.heading) && ok;
  }

  // The array under key, or null (after an error) when it is missing or not an array.
  const Json* list(const Json& obj, const char* key, const std::string& entry = {}) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) {
      fail(entry, std::string("\"") + key + "\" must be a list");
      return nullptr;
    }
    return &*it;
  }

  static std::string named(const char* kind, std::size_t index, const Json& e) {
    std::string s = std::string(kind) + " " + std::to_string(index + 1);
    if (e.is_object()) {
      auto it = e.find("name");
      if (it != e.end() && it->is_string()) s += " \"" + it->get<std::string>() + "\"";
    }
    return s;
  }

 private:
  std::string file_;
  std::vector<std::string>& errors_;
};

bool parseObstacle(Reader& r, const Json& e, const std::string& entry, CityObstacle& out) {
  if (!e.is_object()) {
    r.fail(entry, "must be an object");
    return false;
  }
  bool ok = r.text(e, "name", entry, out.name);
  std::string kind;
  if (r.text(e, "kind", entry, kind)) {
    if (kind == "barrier") out.kind = ObstacleKind::Barrier;
    else if (kind == "crate") out.kind = ObstacleKind::Crate;
    else if (kind == "cone") out.kind = ObstacleKind::Cone;
    else {
      r.fail(entry, "\"kind\" must be \"barrier\", \"crate\" or \"cone\"");
      ok = false;
    }
  } else {
    ok = false;
  }
  ok = r.point(e, "at", entry, out.pose.at) && ok;
  ok = r.number(e, "heading", entry, out.pose.heading) && ok;
  if (r.numbers(e, "size", entry, &out.size.x, 3)) {
    if (out.size.x <= 0 || out.size.y <= 0 || out.size.z <= 0) {
      r.fail(entry, "\"size\" must be positive");
      ok = false;
    }
  } else {
    ok = false;
  }
  return ok;
}

// ---- The whole file ---------------------------------------------------------------------

void parseLayout(Reader& r, const Json& root, CityContent& c) {
  if (auto it = root.find("ground"); it != root.end() && it->is_object()) {
    r.number(*it, "halfSize", "ground", c.groundHalfSize);
    r.colour(*it, "colour", "ground", c.groundColour);
    if (c.groundHalfSize <= 0) r.fail("ground", "\"halfSize\" must be positive");
  } else {
    r.fail("", "\"ground\" must be an object");
  }
  if (r.number(root, "roadWidth", "", c.roadWidth) && c.roadWidth <= 0) r.fail("", "\"roadWidth\" must be positive");

  if (const Json* roads = r.list(root, "roads")) {
    for (std::size_t i = 0; i < roads->size(); ++i) {
      const Json& e = (*roads)[i];
      std::string entry = Reader::named("road", i, e);
      CityRoad road;
      if (!e.is_object()) { r.fail(entry, "must be an object"); continue; }
      bool ok = r.text(e, "name", entry, road.name);
      ok = r.point(e, "from", entry, road.from) && ok;
      ok = r.point(e, "to", entry, road.to) && ok;
      if (!ok) continue;
      bool alongX = road.from.y == road.to.y, alongZ = road.from.x == road.to.x;
      if (alongX == alongZ) {
        r.fail(entry, "must run straight along x or z and have two different ends");
        continue;
      }
      c.roads.push_back(road);
    }
    if (c.roads.empty()) r.fail("", "\"roads\" must hold at least one road");
  }

  if (const Json* list = r.list(root, "water")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& e = (*list)[i];
      std::string entry = Reader::named("water", i, e);
      CityArea a;
      if (!e.is_object()) { r.fail(entry, "must be an object"); continue; }
      bool ok = r.text(e, "name", entry, a.name);
      ok = r.point(e, "min", entry, a.min) && ok;
      ok = r.point(e, "max", entry, a.max) && ok;
      if (ok && (a.max.x <= a.min.x || a.max.y <= a.min.y)) {
        r.fail(entry, "\"max\" must lie beyond \"min\" on both axes");
        ok = false;
      }
      if (ok) c.water.push_back(a);
    }
  }

  if (auto it = root.find("refinery"); it != root.end() && it->is_object()) {
    CityArea& s = c.refinery.site;
    bool ok = r.text(*it, "name", "refinery", s.name);
    ok = r.point(*it, "min", "refinery", s.min) && ok;
    ok = r.point(*it, "max", "refinery", s.max) && ok;
    ok = r.point(*it, "bay", "refinery", c.refinery.bay.at) && ok;
    ok = r.number(*it, "heading", "refinery", c.refinery.bay.heading) && ok;
    if (ok && (s.max.x <= s.min.x || s.max.y <= s.min.y)) r.fail("refinery", "\"max\" must lie beyond \"min\" on both axes");
    else if (ok && !s.contains(c.refinery.bay.at)) r.fail("refinery", "\"bay\" must lie on the refinery's site");
  } else {
    r.fail("", "\"refinery\" must be an object");
  }

  if (const Json* list = r.list(root, "pumps")) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& e = (*list)[i];
      std::string entry = Reader::named("pump", i, e);
      CityPump p;
      if (!e.is_object()) { r.fail(entry, "must be an object"); continue; }
      bool ok = r.text(e, "name", entry, p.name);
      ok = r.point(e, "at", entry, p.bay.at) && ok;
      ok = r.number(e, "heading", entry, p.bay.heading) && ok;
      if (!ok) continue;
      if (p.name == "refinery" || !names.insert(p.name).second) {
        r.fail(entry, "the name is already taken");
        continue;
      }
      c.pumps.push_back(p);
    }
  }
}

void parseScenery(Reader& r, const Json& root, CityContent& c) {
  if (const Json* list = r.list(root, "intersections")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& e = (*list)[i];
      std::string entry = Reader::named("intersection", i, e);
      CityIntersection x;
      if (!e.is_object()) { r.fail(entry, "must be an object"); continue; }
      bool ok = r.text(e, "name", entry, x.name);
      ok = r.point(e, "at", entry, x.at) && ok;
      if (auto s = e.find("signals"); s != e.end()) {
        if (s->is_boolean()) x.signals = s->get<bool>();
        else { r.fail(entry, "\"signals\" must be true or false"); ok = false; }
      }
      if (ok) c.intersections.push_back(x);
    }
  }
  if (const Json* list = r.list(root, "buildings")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& e = (*list)[i];
      std::string entry = Reader::named("building", i, e);
      CityBuilding b;
      if (!e.is_object()) { r.fail(entry, "must be an object"); continue; }
      bool ok = r.point(e, "at", entry, b.at);
      ok = r.numbers(e, "size", entry, &b.size.x, 3) && ok;
      ok = r.colour(e, "colour", entry, b.colour) && ok;
      if (ok && (b.size.x <= 0 || b.size.y <= 0 || b.size.z <= 0)) {
        r.fail(entry, "\"size\" must be positive");
        ok = false;
      }
      if (ok) c.buildings.push_back(b);
    }
  }
  if (const Json* list = r.list(root, "trees")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      Vec2 p;
      if (r.numbersOf((*list)[i], "trees", "tree " + std::to_string(i + 1), &p.x, 2)) c.trees.push_back(p);
    }
  }
  if (const Json* list = r.list(root, "obstacles")) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      CityObstacle o;
      if (parseObstacle(r, (*list)[i], Reader::named("obstacle", i, (*list)[i]), o)) c.obstacles.push_back(o);
    }
  }
}

void parseLevels(Reader& r, const Json& root, CityContent& c) {
  const Json* list = r.list(root, "levels");
  if (!list) return;
  if (static_cast<int>(list->size()) != CityContent::kLevelCount)
    r.fail("", "\"levels\" must hold " + std::to_string(CityContent::kLevelCount) + " levels, it holds " +
                   std::to_string(list->size()));
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    std::string entry = "level " + std::to_string(i + 1);
    CityLevel l;
    if (!e.is_object()) { r.fail(entry, "must be an object"); continue; }
    // Each problem is reported on its own; the level keeps its place so later numbers match.
    float number = 0;
    if (r.number(e, "number", entry, number) && number != static_cast<float>(i + 1))
      r.fail(entry, "\"number\" must be " + std::to_string(i + 1) + " (levels are listed in order)");
    l.number = static_cast<int>(i + 1);
    r.pose(e, "start", entry, l.start);
    r.pose(e, "truckpos", entry, l.truckpos);
    if (r.number(e, "minutes", entry, l.minutes) && l.minutes <= 0) r.fail(entry, "\"minutes\" must be positive");
    if (r.text(e, "target", entry, l.target)) {
      bool filling = l.number % 2 == 1;  // odd levels fill at the refinery, even ones deliver
      if (filling && !l.atRefinery())
        r.fail(entry, "target must be \"refinery\" on odd levels");
      else if (!filling && !c.pump(l.target))
        r.fail(entry, "target \"" + l.target + "\" is not a pump of the city");
    }
    if (auto it = e.find("obstacles"); it != e.end()) {
      if (!it->is_array()) {
        r.fail(entry, "\"obstacles\" must be a list");
      } else {
        for (std::size_t k = 0; k < it->size(); ++k) {
          CityObstacle o;
          if (parseObstacle(r, (*it)[k], entry + " " + Reader::named("obstacle", k, (*it)[k]), o))
            l.obstacles.push_back(o);
        }
      }
    }
    c.levels.push_back(std::move(l));
  }
}

// ---- Cross checks: where things stand against each other --------------------------------

struct Box2 {
  Vec2 min, max;
  bool overlaps(const Box2& o) const {
    return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y;
  }
};

Box2 around(Vec2 at, float halfX, float halfZ) { return {{at.x - halfX, at.y - halfZ}, {at.x + halfX, at.y + halfZ}}; }
Box2 boxOf(const CityArea& a) { return {a.min, a.max}; }

// The ground a heading-turned footprint covers (its bounding rectangle).
Box2 footprint(const CityPose& p, float halfWidth, float halfLength) {
  float h = p.heading * 3.14159265f / 180;
  float s = std::fabs(std::sin(h)), c = std::fabs(std::cos(h));
  return around(p.at, halfWidth * c + halfLength * s, halfWidth * s + halfLength * c);
}

constexpr float kTruckHalfWidth = 1.6f;   // m, with a little room
constexpr float kTruckHalfLength = 6.5f;  // m
constexpr float kPumpLaneHalfLength = 13;  // m: the forecourt a tanker crosses to reach the bay

void checkPlacement(Reader& r, const CityContent& c) {
  auto inWater = [&](const Box2& b) -> const CityArea* {
    for (const auto& w : c.water)
      if (b.overlaps(boxOf(w))) return &w;
    return nullptr;
  };
  for (std::size_t i = 0; i < c.buildings.size(); ++i) {
    const auto& b = c.buildings[i];
    Box2 box = around(b.at, b.size.x * 0.5f, b.size.z * 0.5f);
    std::string entry = "building " + std::to_string(i + 1);
    for (const auto& road : c.roads)
      if (box.overlaps(boxOf(c.roadArea(road)))) r.fail(entry, "stands on road \"" + road.name + "\"");
    if (const CityArea* w = inWater(box)) r.fail(entry, "stands in water \"" + w->name + "\"");
  }
  for (const auto& x : c.intersections) {
    int along[2] = {0, 0};
    for (const auto& road : c.roads)
      if (c.roadArea(road).contains(x.at)) along[road.alongX() ? 0 : 1]++;
    if (!along[0] || !along[1]) r.fail("intersection \"" + x.name + "\"", "does not lie where two roads cross");
  }
  for (std::size_t i = 0; i < c.trees.size(); ++i) {
    Box2 trunk = around(c.trees[i], 0.5f, 0.5f);
    std::string entry = "tree " + std::to_string(i + 1);
    for (const auto& road : c.roads)
      if (trunk.overlaps(boxOf(c.roadArea(road)))) r.fail(entry, "stands on road \"" + road.name + "\"");
    if (const CityArea* w = inWater(trunk)) r.fail(entry, "stands in water \"" + w->name + "\"");
  }
  for (const auto& p : c.pumps) {
    std::string entry = "pump \"" + p.name + "\"";
    if (inWater(footprint(p.bay, kTruckHalfWidth, kTruckHalfLength))) r.fail(entry, "its bay lies in water");
    if (c.roadAt(p.bay.at)) r.fail(entry, "its bay lies on a road; it must stand beside one");
    // The bay and the lane in and out of it must be clear of buildings.
    Box2 lane = footprint(p.bay, kTruckHalfWidth, kPumpLaneHalfLength);
    for (std::size_t i = 0; i < c.buildings.size(); ++i) {
      const auto& b = c.buildings[i];
      if (lane.overlaps(around(b.at, b.size.x * 0.5f, b.size.z * 0.5f)))
        r.fail(entry, "its bay is blocked by building " + std::to_string(i + 1));
    }
  }
  auto checkStart = [&](const std::string& entry, const CityPose& pose, const std::vector<CityObstacle>& extra) {
    if (!c.roadAt(pose.at)) r.fail(entry, "does not lie on a road");
    Box2 truck = footprint(pose, kTruckHalfWidth, kTruckHalfLength);
    if (const CityArea* w = inWater(truck)) r.fail(entry, "lies in water \"" + w->name + "\"");
    for (const auto* list : {&c.obstacles, &extra})
      for (const auto& o : *list)
        if (truck.overlaps(footprint(o.pose, o.size.x * 0.5f, o.size.z * 0.5f)))
          r.fail(entry, "is blocked by obstacle \"" + o.name + "\"");
  };
  for (const auto& l : c.levels) {
    std::string entry = "level " + std::to_string(l.number);
    checkStart(entry + " start", l.start, l.obstacles);
    checkStart(entry + " truckpos", l.truckpos, l.obstacles);
  }
}

std::size_t lineOf(std::string_view text, std::size_t byte) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

}  // namespace

CityLoad parseCityContent(std::string_view text, const std::string& fileName) {
  CityLoad load;
  Reader r(fileName, load.errors);
  Json root;
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    r.fail("line " + std::to_string(lineOf(text, e.byte == 0 ? 0 : e.byte - 1)), "not valid JSON");
    return load;
  }
  if (!root.is_object()) {
    r.fail("", "the file must hold one JSON object");
    return load;
  }
  CityContent& c = load.content;
  parseLayout(r, root, c);
  parseScenery(r, root, c);
  parseLevels(r, root, c);
  if (load.errors.empty()) checkPlacement(r, c);
  return load;
}

CityLoad loadCityContent(const std::string& path) {
  std::string fileName = path.substr(path.find_last_of('/') + 1);
  std::ifstream in(path, std::ios::binary);
  CityLoad load;
  if (!in) {
    load.errors.push_back(fileName + ": cannot be read (" + path + ")");
  } else {
    std::stringstream ss;
    ss << in.rdbuf();
    load = parseCityContent(ss.str(), fileName);
  }
  for (const auto& e : load.errors) engine::Log::error(e);
  return load;
}

}  // namespace level
