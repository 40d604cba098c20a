/*
 * Works only from the values passed in and keeps no state between calls. For driving, the route's
 * speed is the starting limit and each signal or vehicle ahead can only lower it. For parking, the
 * truck's corners are compared with where they would be if it stood exactly in the bay.
 */
#include "autopilot/drive_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math.h"

namespace autopilot {

// From v² = 2·a·d: 5 m at 2.5 m/s² gives 5 m/s. The clamp turns a negative distance into speed 0
// instead of NaN.
float stoppingSpeed(float metres, float decel) {
  return std::sqrt(2 * decel * std::max(metres, 0.0f));
}

Decision decide(const Ahead& a, const DriveRules& r) {
  Decision d{a.routeSpeed, Reason::Route};
  auto stopWithin = [&](float metres, float decel, Reason why) {
    // Close in slowly over the last metre rather than stopping short of it.
    const float v =
        metres > 0.5f ? std::max(stoppingSpeed(metres, decel), std::min(r.creep, metres)) : 0.0f;
    // Strictly lower, so on a tie the earlier reason stays.
    if (v < d.speed) d = {v, why};
  };
  // The line still counts until the nose is half a metre past it, so a slight overrun on red holds
  // the truck at 0.
  const bool ahead = a.toStopLine > -0.5f && a.toStopLine < kNothing;
  if (ahead && a.lamp == Lamp::Red)
    stopWithin(a.toStopLine - r.stopLineGap, r.comfortBrake, Reason::Signal);
  if (ahead && a.lamp == Lamp::Yellow) {
    const float room = a.toStopLine - r.stopLineGap;
    // At 10 m/s this is 100 / 8 = 12.5 m, so with the 1 m gap the line must be at least 13.5 m
    // away for a stop on yellow.
    const float needed = a.speed * a.speed / (2 * r.firmBrake);
    if (room >= needed) stopWithin(room, r.comfortBrake, Reason::Signal);
  }
  if (a.toVehicle < kNothing) stopWithin(a.toVehicle - r.vehicleGap, r.firmBrake, Reason::Vehicle);
  return d;
}

// Shifted 0.3 m aside and 0.4 m along without a turn, each corner is off by 0.5 m, just within the
// default slack.
float worstCorner(const BayStand& s, const BayRules& r) {
  const float turn = s.degrees * engine::kDegToRad;
  float worst = 0;
  for (float x : {-r.halfWidth, r.halfWidth})
    for (float z : {-r.halfLength, r.halfLength}) {
      // The corner turned about the truck's middle and moved with it, against where it should be.
      const float cx = x * std::cos(turn) + z * std::sin(turn) + s.aside;
      const float cz = -x * std::sin(turn) + z * std::cos(turn) + s.along;
      worst = std::max(worst, std::hypot(cx - x, cz - z));
    }
  return worst;
}

BayVerdict judgeBay(const BayStand& s, const BayRules& r) {
  if (worstCorner(s, r) <= r.cornerSlack && std::fabs(s.degrees) <= r.headingSlack)
    return BayVerdict::In;
  // Dropping the distance along the bay leaves only sideways offset and turn, the errors that
  // driving straight on would not cure. With the defaults, up to 3 + 4.7 = 7.7 m short still
  // counts as DriveOn.
  const BayStand lined{0, s.aside, s.degrees};
  if (s.along < 0 && -s.along <= r.shortOf + r.halfLength &&
      worstCorner(lined, r) <= r.cornerSlack && std::fabs(s.degrees) <= r.headingSlack)
    return BayVerdict::DriveOn;
  return BayVerdict::BackOut;
}

}  // namespace autopilot
