#include "game-state/truck_catalog.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/log.h"

namespace gamestate {

using nlohmann::json;

namespace {

class EntryReader {
 public:
  EntryReader(const json& entry, std::string where, std::vector<std::string>& errors)
      : entry_(entry), where_(std::move(where)), errors_(errors) {}

  void fail(const std::string& what) { errors_.push_back(where_ + ": " + what); }

  // A number within [lo, hi] under `key` of `object`; absent keeps the default.
  void number(const json& object, const char* key, float lo, float hi, float& out) {
    if (!object.contains(key)) return;
    const json& v = object[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
      std::ostringstream s;
      s << "'" << key << "' must be a number from " << lo << " to " << hi;
      fail(s.str());
      return;
    }
    out = v.get<float>();
  }

  const json& entry() const { return entry_; }

 private:
  const json& entry_;
  std::string where_;
  std::vector<std::string>& errors_;
};

Truck readTruck(const json& entry, std::size_t index, const std::string& fileName,
                    std::vector<std::string>& errors) {
  Truck t;
  t.name = "Truck " + std::to_string(index);
  std::string where = fileName + ": truck " + std::to_string(index);
  if (!entry.is_object()) {
    errors.push_back(where + ": must be an object");
    return t;
  }
  if (entry.contains("name") && entry["name"].is_string() && !entry["name"].get<std::string>().empty()) {
    t.name = entry["name"].get<std::string>();
    where += " \"" + t.name + "\"";
  } else {
    errors.push_back(where + ": 'name' must be a text that is not empty");
  }
  EntryReader r(entry, where, errors);

  if (!entry.contains("price")) {
    r.fail("'price' is missing");
  } else if (const json& p = entry["price"]; !p.is_number_integer() || p.get<long long>() < 0 ||
                                             p.get<long long>() > 1000000000) {
    r.fail("'price' must be a whole number from 0 to 1000000000");
  } else {
    t.price = p.get<int>();
  }

  if (entry.contains("colour")) {
    const json& c = entry["colour"];
    bool good = c.is_array() && c.size() == 3;
    for (std::size_t i = 0; good && i < 3; ++i) good = c[i].is_number() && c[i] >= 0 && c[i] <= 1;
    if (good)
      t.colour = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), 1};
    else
      r.fail("'colour' must be three numbers from 0 to 1");
  }

  if (!entry.contains("stats") || !entry["stats"].is_object()) {
    r.fail("'stats' must be an object with speed, engine, steering and power");
  } else {
    const json& s = entry["stats"];
    for (const char* key : {"speed", "engine", "steering", "power"})
      if (!s.contains(key)) r.fail(std::string("'stats.") + key + "' is missing");
    r.number(s, "speed", 0, 1, t.stats.speed);
    r.number(s, "engine", 0, 1, t.stats.engine);
    r.number(s, "steering", 0, 1, t.stats.steering);
    r.number(s, "power", 0, 1, t.stats.power);
  }

  if (entry.contains("handling")) {
    const json& h = entry["handling"];
    if (!h.is_object()) {
      r.fail("'handling' must be an object");
    } else {
      r.number(h, "maxSpeed", 10, 250, t.handling.maxSpeed);
      r.number(h, "motorTorque", 100, 50000, t.handling.motorTorque);
      r.number(h, "brakeTorque", 100, 100000, t.handling.brakeTorque);
      r.number(h, "maxSteerAngle", 5, 60, t.handling.maxSteerAngle);
      r.number(h, "mass", 500, 60000, t.handling.mass);
    }
  }
  return t;
}

Truck defaultTruck() {
  Truck t;
  t.name = "Tanker";
  return t;
}

}  // namespace

TruckCatalog parseTruckCatalog(std::string_view text, const std::string& fileName) {
  TruckCatalog out;
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    out.errors.push_back(fileName + ": not valid JSON at byte " + std::to_string(e.byte));
    return out;
  }
  if (!doc.is_object() || !doc.contains("trucks") || !doc["trucks"].is_array()) {
    out.errors.push_back(fileName + ": needs a 'trucks' list");
    return out;
  }
  const json& list = doc["trucks"];
  if (list.empty()) out.errors.push_back(fileName + ": the 'trucks' list is empty");
  for (std::size_t i = 0; i < list.size(); ++i) out.trucks.push_back(readTruck(list[i], i, fileName, out.errors));
  if (!out.trucks.empty() && out.trucks.front().price != 0)
    out.errors.push_back(fileName + ": truck 0 is owned from the start, its 'price' must be 0");
  return out;
}

TruckCatalog loadTruckCatalog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  TruckCatalog catalog;
  if (!in) {
    catalog.errors.push_back(path + ": cannot be read");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    catalog = parseTruckCatalog(text.str(), path);
  }
  for (const std::string& e : catalog.errors) engine::Log::error(e);
  if (catalog.trucks.empty()) catalog.trucks.push_back(defaultTruck());
  return catalog;
}

}  // namespace gamestate
