// The truck catalogue: every truck the garage sells and the level spawns, in index order
// (index n is "vehicle" n and "vehicle<n>lock"), with its price, its four garage stat
// targets and its handling. Read from assets/trucks.json and checked entry by entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/truck_model.h"
#include "platform/engine/math.h"

namespace gamestate {

// The garage's four stat bars stop just past these fills (0..1).
struct TruckStats {
  float speed = 0.5f;
  float engine = 0.5f;
  float steering = 0.5f;
  float power = 0.5f;
};

struct TruckHandling {
  float maxSpeed = 90;         // km/h
  float motorTorque = 1800;    // N·m, the engine's peak at the crank (the gears multiply it)
  float brakeTorque = 3000;    // N·m; the level brakes by 1 m/s² per 400 N·m (within 5 .. 11)
  float maxSteerAngle = 40;    // degrees at walking pace, the front axle's middle
  float mass = 9000;           // kg, tank empty
};

struct Truck {
  std::string name;
  int price = 0;  // cash
  engine::Color colour = {0.8f, 0.2f, 0.15f, 1};  // cab and tank paint
  TruckStats stats;
  TruckHandling handling;
  models::TruckLook look;  // the model: cab shape, axles, tank; its paint is `colour`
};

struct TruckCatalog {
  std::vector<Truck> trucks;
  // One line per problem, "FILE:LINE:COLUMN: ENTRY: what is wrong" ("trucks.json:12:16:
  // trucks[2].price: must be a whole number from 0 to 1000000000"). A bad value keeps its
  // default so that the indexes still match the level's vehicles.
  std::vector<std::string> errors;
  bool ok() const { return errors.empty() && !trucks.empty(); }
};

// Parses catalogue text; `fileName` only names the source in the errors. Never throws.
TruckCatalog parseTruckCatalog(std::string_view text, const std::string& fileName);
// Reads and parses the file, logging each error once. A missing, unreadable or refused
// file, or one with no trucks, gives the single default truck, so the catalogue is never
// empty; the scenes that sell or spawn trucks still refuse to start on a catalogue that
// is not ok().
TruckCatalog loadTruckCatalog(const std::string& path);

}  // namespace gamestate
