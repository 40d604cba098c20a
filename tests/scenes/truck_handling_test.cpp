// Every truck of the garage, set up as the level sets it up, measured on flat ground with
// the automatic box: it pulls away, coasts to a stop in gear, brakes, turns its wheels
// quickly, turns tightly and takes a full-lock turn at town speed without tipping or
// sliding. The garage's stat bars rank the trucks as these figures do.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "game-state/truck_catalog.h"
#include "platform/packages/handling_figures.h"
#include "scenes/level_scene_parts.h"

namespace {

using gamestate::Truck;
using packagestest::HandlingFigures;

std::vector<Truck> garage() {
  return gamestate::loadTruckCatalog(std::string(HW_ASSETS_FOR_TEST) + "/trucks.json").trucks;
}

HandlingFigures measure(const Truck& model) {
  return packagestest::measureHandling(
      [&](carcontroller::Truck& t) { scenes::levelparts::applyHandling(*t.car, model.handling); },
      model.handling.mass);
}

// Measured once: a lap at walking pace per truck is the slow part.
const std::vector<HandlingFigures>& figures() {
  static const std::vector<HandlingFigures> all = [] {
    std::vector<HandlingFigures> out;
    for (const Truck& t : garage()) out.push_back(measure(t));
    return out;
  }();
  return all;
}

struct Target {
  const char* what;
  float (*figure)(const HandlingFigures&);
  float limit;
  bool atMost;  // the figure must not exceed the limit (else: must reach it)
};

const Target kTargets[] = {
    {"speed after 3 s of gas (km/h)", [](const HandlingFigures& f) { return f.speedAfter3s; }, 25,
     false},
    {"coasting from 30 km/h to a stop (s)", [](const HandlingFigures& f) { return f.coastStop30; },
     8, true},
    {"braking from 30 km/h (s)", [](const HandlingFigures& f) { return f.brakeStop30; }, 2.5f,
     true},
    {"braking from 50 km/h (s)", [](const HandlingFigures& f) { return f.brakeStop50; }, 4, true},
    {"the brake button (handbrake) from 30 km/h (s)",
     [](const HandlingFigures& f) { return f.handbrakeStop30; }, 2.5f, true},
    {"straight to full lock at walking pace (s)",
     [](const HandlingFigures& f) { return f.fullLockTime; }, 0.35f, true},
    {"turning circle, kerb to kerb (m)", [](const HandlingFigures& f) { return f.turningCircle; },
     20, true},
    {"body upright in a full-lock turn at 30 km/h",
     [](const HandlingFigures& f) { return f.lowestUpright30; }, 0.97f, false},
    {"wheels on the road in that turn",
     [](const HandlingFigures& f) { return float(f.fewestWheels30); }, 6, false},
    {"rear axle's slip in that turn (degrees)",
     [](const HandlingFigures& f) { return f.rearSlip30; }, 3, true},
    {"speed kept in that turn (km/h)", [](const HandlingFigures& f) { return f.slowest30; }, 26,
     false},
    // Creeping into a bay: a short tap moves the truck a little, neither not at all nor a
    // lurch; reverse engages at once from a stop and backs slowly.
    {"a 0.3 s tap of gas from a standstill (m), at least",
     [](const HandlingFigures& f) { return f.tapForward; }, 0.3f, false},
    {"a 0.3 s tap of gas from a standstill (m), at most",
     [](const HandlingFigures& f) { return f.tapForward; }, 1.5f, true},
    {"holding the brake at a standstill to rolling backwards (s)",
     [](const HandlingFigures& f) { return f.reverseStart; }, 0.4f, true},
    {"a 0.3 s tap of the brake in reverse (m), at least",
     [](const HandlingFigures& f) { return f.tapReverse; }, 0.3f, false},
    {"a 0.3 s tap of the brake in reverse (m), at most",
     [](const HandlingFigures& f) { return f.tapReverse; }, 1.5f, true},
    {"top speed backwards (km/h)", [](const HandlingFigures& f) { return f.reverseTop; }, 10.5f,
     true},
};

TEST(TruckHandling, EveryTruckMeetsTheHandlingTargets) {
  const std::vector<Truck> trucks = garage();
  ASSERT_EQ(trucks.size(), figures().size());
  for (std::size_t i = 0; i < trucks.size(); ++i) {
    const HandlingFigures& f = figures()[i];
    std::cout << "[figures] " << trucks[i].name << ": " << f << "\n";
    EXPECT_TRUE(f.coastedInGear) << trucks[i].name;
    for (const Target& t : kTargets) {
      const float v = t.figure(f);
      if (t.atMost) {
        EXPECT_LE(v, t.limit) << trucks[i].name << ": " << t.what;
      } else {
        EXPECT_GE(v, t.limit) << trucks[i].name << ": " << t.what;
      }
    }
  }
  // The first truck, the one every player starts with, turns within 18 m.
  EXPECT_LE(figures().front().turningCircle, 18) << trucks.front().name;
  // Less lock at town speed than at walking pace.
  for (const HandlingFigures& f : figures()) EXPECT_LT(f.lockAt30, f.lockAtWalk * 0.75f);
}

// A bar that is clearly longer stands for a figure at least as good.
TEST(TruckHandling, StatBarsRankTheTrucksAsTheFiguresDo) {
  const std::vector<Truck> trucks = garage();
  struct Bar {
    const char* name;
    float (*fill)(const Truck&);
    float (*better)(const Truck&, const HandlingFigures&);  // larger is better
  };
  const Bar bars[] = {
      {"speed", [](const Truck& t) { return t.stats.speed; },
       [](const Truck& t, const HandlingFigures&) { return t.handling.maxSpeed; }},
      {"engine", [](const Truck& t) { return t.stats.engine; },
       [](const Truck&, const HandlingFigures& f) { return f.speedAfter10s; }},
      {"steering", [](const Truck& t) { return t.stats.steering; },
       [](const Truck&, const HandlingFigures& f) { return -f.turningCircle; }},
      {"power", [](const Truck& t) { return t.stats.power; },
       [](const Truck& t, const HandlingFigures&) { return t.handling.motorTorque; }},
  };
  for (const Bar& bar : bars)
    for (std::size_t a = 0; a < trucks.size(); ++a)
      for (std::size_t b = 0; b < trucks.size(); ++b)
        if (bar.fill(trucks[a]) > bar.fill(trucks[b]) + 0.02f) {
          EXPECT_GE(bar.better(trucks[a], figures()[a]), bar.better(trucks[b], figures()[b]))
              << bar.name << " bar: " << trucks[a].name << " over " << trucks[b].name;
        }
}

}  // namespace
