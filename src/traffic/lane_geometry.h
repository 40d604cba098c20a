// Plane geometry of traffic lanes: a lane is the band a car covers as it drives a closed
// loop of points. The placement rules ask how far a point lies from a loop (and which way
// the loop runs there) and how far it lies from an obstacle's footprint.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/math.h"

namespace traffic {

struct LanePoint {
  engine::Vec2 at;
  engine::Vec2 dir;  // unit, the way the loop runs there
};

// Points every `step` m along the closed loop, its first point first; at most `most` of
// them (farther apart on a loop too long for that), so a loop of any size costs little.
std::vector<LanePoint> pointsAlong(const std::vector<engine::Vec2>& loop, float step,
                                   std::size_t most = 20000);

// The nearest point of the closed loop's centre line to `p`, with the way it runs there;
// a loop of fewer than two points is infinitely far.
struct LaneGap {
  float distance;
  engine::Vec2 dir;
};
LaneGap gapToLoop(engine::Vec2 p, const std::vector<engine::Vec2>& loop);

// From `p` to a rectangle of half extents `half` (across, along) about `centre`, turned to
// `heading` degrees; 0 inside it.
float gapToFootprint(engine::Vec2 p, engine::Vec2 centre, float heading, engine::Vec2 half);

}  // namespace traffic
