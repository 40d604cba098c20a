// The autopilot's rules of the road as plain decisions, apart from the truck: how fast it
// may go with what lies ahead (the route's curves and its end, a signal's lamp and its stop
// line, a vehicle in its path), and whether a truck that came to a stop in a bay stands in
// it or must back out and try again.
#pragma once

#include <limits>

namespace autopilot {

inline constexpr float kNothing = std::numeric_limits<float>::infinity();

enum class Lamp { None, Red, Yellow, Green };

// What lies ahead of the truck now. Distances are metres from its nose, along its way.
struct Ahead {
  float speed = 0;              // m/s, the truck's, forwards
  float routeSpeed = kNothing;  // m/s the route allows from here (curves, the bay)
  Lamp lamp = Lamp::None;       // the signal it comes up to
  float toStopLine = kNothing;  // m to that signal's stop line (negative: past it)
  float toVehicle = kNothing;   // m to a vehicle in its path
};

struct DriveRules {
  float comfortBrake = 2.5f;  // m/s² for signals and the route's curves
  float firmBrake = 4.0f;     // m/s² for a vehicle that turns up ahead
  float stopLineGap = 1.0f;   // m the nose keeps before a stop line
  float vehicleGap = 5.0f;    // m the nose keeps behind a vehicle
  float creep = 1.2f;         // m/s: closing the last metres
};

enum class Reason { Route, Signal, Vehicle };

struct Decision {
  float speed = 0;  // m/s to hold now
  Reason reason = Reason::Route;
};

// The speed from which a truck braking at `decel` stops within `metres`.
float stoppingSpeed(float metres, float decel);

// Red: stop at the line. Yellow: stop at the line when the truck can still stop there
// braking firmly, else go on (it clears the line before the red; stopping would leave it
// in the crossing). A vehicle
// ahead: stop behind it. Past the line the lamp no longer counts.
Decision decide(const Ahead& ahead, const DriveRules& rules = {});

// A truck at rest where its bay is: its middle `along` metres past the bay's middle (negative:
// short of it), `aside` metres to its right, `degrees` turned clockwise from the bay.
struct BayStand {
  float along = 0, aside = 0, degrees = 0;
};

struct BayRules {
  float halfLength = 4.7f;   // m from the truck's middle to its ends
  float halfWidth = 1.25f;   // m from its middle to its sides
  float cornerSlack = 0.5f;  // m: every corner within this of the bay's corner
  float headingSlack = 6;    // degrees
  float shortOf = 3;         // m: further short than this, it drives on in
};

enum class BayVerdict { In, DriveOn, BackOut };

// In: every corner within the slack (the slots all count). DriveOn: lined up but short of
// the bay. BackOut: off to a side, turned, or past it: back out and come in again.
BayVerdict judgeBay(const BayStand& stand, const BayRules& rules = {});
// How far the worst corner of the truck stands from the bay's corner (m).
float worstCorner(const BayStand& stand, const BayRules& rules = {});

}  // namespace autopilot
