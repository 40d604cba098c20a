// The autopilot's decisions as tables: what speed it holds for a red, a yellow, a green, a
// vehicle ahead and the route alone; and whether a truck at rest by its bay stands in it,
// should drive on in or must back out and try again.
#include <gtest/gtest.h>

#include "autopilot/drive_rules.h"

namespace {

using autopilot::Ahead;
using autopilot::BayStand;
using autopilot::BayVerdict;
using autopilot::kNothing;
using autopilot::Lamp;
using autopilot::Reason;

TEST(DriveRules, SpeedForWhatLiesAhead) {
  const autopilot::DriveRules rules;
  const float stop14 = autopilot::stoppingSpeed(14, rules.comfortBrake);  // a red 15 m ahead
  struct Case {
    const char* name;
    Ahead ahead;
    float speed;  // m/s it holds
    Reason reason;
  };
  const Case cases[] = {
      {"a clear road: the route's speed", {10, 11}, 11, Reason::Route},
      {"a red far ahead: not yet", {10, 11, Lamp::Red, 60}, 11, Reason::Route},
      {"a red 15 m ahead: braking to the line", {10, 11, Lamp::Red, 15}, stop14, Reason::Signal},
      {"a red at the nose: stopped", {0, 11, Lamp::Red, 1.2f}, 0, Reason::Signal},
      {"a red and the nose over the line: in the crossing, on",
       {3, 11, Lamp::Red, -1},
       11,
       Reason::Route},
      {"a green: on", {10, 11, Lamp::Green, 5}, 11, Reason::Route},
      {"a yellow it can stop for: it stops", {10, 11, Lamp::Yellow, 15}, stop14, Reason::Signal},
      {"a yellow too close to stop for: on", {10, 11, Lamp::Yellow, 8}, 11, Reason::Route},
      {"a yellow at walking pace at the line: it stops",
       {1, 11, Lamp::Yellow, 1.5f},
       0,
       Reason::Signal},
      {"a vehicle 12 m ahead: braking behind it",
       {8, 11, Lamp::None, kNothing, 12},
       autopilot::stoppingSpeed(7, rules.firmBrake),
       Reason::Vehicle},
      {"a vehicle within the gap: stopped", {0, 11, Lamp::None, kNothing, 4}, 0, Reason::Vehicle},
      {"a vehicle nearer than a red: the vehicle counts",
       {5, 11, Lamp::Red, 20, 8},
       autopilot::stoppingSpeed(3, rules.firmBrake),
       Reason::Vehicle},
      {"the route slower than both", {5, 2, Lamp::Red, 40, 30}, 2, Reason::Route},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const autopilot::Decision d = autopilot::decide(c.ahead, rules);
    EXPECT_NEAR(d.speed, c.speed, 1e-3);
    EXPECT_EQ(d.reason, c.reason);
  }
}

TEST(DriveRules, ATruckAtRestByItsBay) {
  struct Case {
    const char* name;
    BayStand stand;
    BayVerdict verdict;
  };
  const Case cases[] = {
      {"in its middle", {0, 0, 0}, BayVerdict::In},
      {"0.3 m aside", {0, 0.3f, 0}, BayVerdict::In},
      {"0.3 m past and turned 2°", {0.3f, 0, 2}, BayVerdict::In},
      {"0.7 m to the left: missed", {0, -0.7f, 0}, BayVerdict::BackOut},
      {"turned 8°: missed", {0, 0, 8}, BayVerdict::BackOut},
      {"a metre past: missed", {1, 0, 0}, BayVerdict::BackOut},
      {"2 m short, lined up: on in", {-2, 0.1f, 1}, BayVerdict::DriveOn},
      {"2 m short and 1 m aside: missed", {-2, 1, 0}, BayVerdict::BackOut},
      {"far short: missed", {-12, 0, 0}, BayVerdict::BackOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(autopilot::judgeBay(c.stand), c.verdict);
  }
  // A turn moves the ends of a long truck most: 5° puts its corners about 0.4 m out.
  EXPECT_NEAR(autopilot::worstCorner({0, 0, 5}), 0.42f, 0.03f);
}

}  // namespace
