/*
 * Reads the truck catalogue into Truck records, checking values as it goes. A refused value is
 * noted in the file's error list while the field keeps its default, so one pass gathers the
 * problems of all entries and no entry is dropped. parseTruckCatalog returns that result as it is,
 * possibly without trucks; loadTruckCatalog also logs the errors and supplies a fallback truck.
 */
#include "game-state/truck_catalog.h"

#include <algorithm>

#include "platform/engine/content_reader.h"
#include "platform/engine/log.h"

namespace gamestate {

using engine::ContentFile;
using engine::ContentValue;
using engine::Range;

namespace {

constexpr int kMostCash = 1000000000;

// A number within range under `key`, when given; absent keeps the default.
void tuning(const ContentValue& group, const char* key, Range range, float& out) {
  // The field passed as out must already hold its default, because a missing or refused number
  // writes that same value back.
  out = group.optional(key).number(range).value_or(out);
}

Truck readTruck(const ContentValue& entry, std::size_t index) {
  Truck t;
  t.name = "Truck " + std::to_string(index);
  ContentValue e = entry.object();
  // An entry that is not an object still becomes a truck, named by its index; skipping it would
  // shift the later trucks onto other vehicle numbers.
  if (!e) return t;
  t.name = e["name"].text().value_or(t.name);
  t.price = e["price"].integer(0, kMostCash).value_or(t.price);
  t.colour = e.optional("colour").colour().value_or(t.colour);

  ContentValue s = e["stats"].object();
  const Range fill = Range::within(0, 1);
  t.stats.speed = s["speed"].number(fill).value_or(t.stats.speed);
  t.stats.engine = s["engine"].number(fill).value_or(t.stats.engine);
  t.stats.steering = s["steering"].number(fill).value_or(t.stats.steering);
  t.stats.power = s["power"].number(fill).value_or(t.stats.power);

  ContentValue h = e.optional("handling").object();
  tuning(h, "maxSpeed", Range::within(10, 250), t.handling.maxSpeed);
  tuning(h, "motorTorque", Range::within(100, 50000), t.handling.motorTorque);
  tuning(h, "brakeTorque", Range::within(100, 100000), t.handling.brakeTorque);
  tuning(h, "maxSteerAngle", Range::within(5, 60), t.handling.maxSteerAngle);
  tuning(h, "mass", Range::within(500, 60000), t.handling.mass);

  // The model: optional as a whole; a tank too long for its cab is refused.
  t.look.paint = t.colour;
  if (ContentValue b = e.optional("body").object()) {
    using models::CabStyle;
    // Must keep the order of the words given to oneOf, whose result is used as the index:
    // "sleeper" is 1 and picks CabStyle::Sleeper.
    constexpr CabStyle kCabs[] = {CabStyle::Cabover, CabStyle::Sleeper, CabStyle::Bonnet};
    if (auto cab = b.optional("cab").oneOf({"cabover", "sleeper", "bonnet"})) t.look.cab = kCabs[*cab];
    t.look.axles = b.optional("axles").integer(3, 4).value_or(t.look.axles);
    t.look.chrome = b.optional("chrome").boolean().value_or(t.look.chrome);
    tuning(b, "tankDiameter", Range::within(models::kTankMinDiameter, models::kTankMaxDiameter),
           t.look.tankDiameter);
    ContentValue length = b.optional("tankLength");
    // The room depends on the cab, so the cab has to be read first. A length that is absent or
    // refused falls back to the default, cut down to this room.
    float room = models::tankRoom(t.look.cab);
    if (auto v = length.number(Range::within(models::kTankMinLength, room)))
      t.look.tankLength = *v;
    else
      t.look.tankLength = std::min(t.look.tankLength, room);
  }
  return t;
}

TruckCatalog readCatalog(const ContentFile& file) {
  TruckCatalog out;
  ContentValue list = file.root()["trucks"];
  std::vector<ContentValue> items = list.list();
  // An empty list would pass through the loop without any error, so it is reported here; isList()
  // keeps this message away from values that are not lists.
  if (list.isList() && items.empty()) list.fail("must hold at least one truck");
  for (std::size_t i = 0; i < items.size(); ++i) out.trucks.push_back(readTruck(items[i], i));
  // Tests the price as read: a refused price has already fallen back to 0 and gets no second error
  // here.
  if (!out.trucks.empty() && out.trucks.front().price != 0)
    items.front()["price"].fail("must be 0: the first truck is owned from the start");
  // Taken last so that the errors raised by the two checks above are included.
  out.errors = file.errors();
  return out;
}

Truck defaultTruck() {
  Truck t;
  t.name = "Tanker";
  return t;
}

}  // namespace

TruckCatalog parseTruckCatalog(std::string_view text, const std::string& fileName) {
  return readCatalog(ContentFile(text, fileName));
}

TruckCatalog loadTruckCatalog(const std::string& path) {
  TruckCatalog catalog = readCatalog(ContentFile::load(path));
  for (const std::string& e : catalog.errors) engine::Log::error(e);
  // The fallback leaves the error list untouched, so ok() stays false for a catalogue that had
  // errors.
  if (catalog.trucks.empty()) catalog.trucks.push_back(defaultTruck());
  return catalog;
}

}  // namespace gamestate
