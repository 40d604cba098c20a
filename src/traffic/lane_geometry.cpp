/*
 * Measures distances to closed loops and turned rectangles, and spaces points along loops; a
 * loop's last point joins its first.
 */
#include "traffic/lane_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace traffic {

using engine::Vec2;

namespace {
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

std::vector<LanePoint> pointsAlong(const std::vector<Vec2>& loop, float step, std::size_t most) {
  std::vector<LanePoint> out;
  if (loop.size() < 2 || !(step > 0) || most == 0) return out;
  float total = 0;
  for (std::size_t i = 0; i < loop.size(); ++i)
    total += (loop[(i + 1) % loop.size()] - loop[i]).length();
  if (!std::isfinite(total)) return out;
  // A 50 m loop with step 1 and most 10 gets a step of 5.
  step = std::max(step, total / static_cast<float>(most));
  float carry = 0;  // m into the next leg where the next point falls
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    const float len = (b - a).length();
    if (!(len > 1e-4f)) continue;
    const Vec2 dir = (b - a) * (1 / len);
    float t = carry;
    for (; t < len && out.size() < most; t += step) out.push_back({a + dir * t, dir});
    // Spacing carries on round corners: with step 3, a 10 m leg has points at 0, 3, 6 and 9, and
    // the next falls 2 m into the following leg.
    carry = t - len;
  }
  return out;
}

LaneGap gapToLoop(Vec2 p, const std::vector<Vec2>& loop) {
  LaneGap best{std::numeric_limits<float>::infinity(), {0, 1}};
  if (loop.size() < 2) return best;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    const Vec2 ab = b - a;
    const float len2 = dot2(ab, ab);
    if (!(len2 > 1e-8f)) continue;
    // Clamped so that the nearest point stays on the leg, at an end if need be.
    const float t = std::clamp(dot2(p - a, ab) / len2, 0.0f, 1.0f);
    const float d = (p - (a + ab * t)).length();
    if (d < best.distance) best = {d, ab * (1 / std::sqrt(len2))};
  }
  return best;
}

float gapToFootprint(Vec2 p, Vec2 centre, float heading, Vec2 half) {
  const float a = heading * engine::kDegToRad;
  // Heading 0 faces +y with +x to the right; 90 faces +x.
  const Vec2 fwd{std::sin(a), std::cos(a)}, right{fwd.y, -fwd.x};
  const Vec2 d = p - centre;
  // Within the half extent counts as 0; 3 outside across and 4 along give 5.
  const float across = std::max(std::fabs(dot2(d, right)) - half.x, 0.0f);
  const float along = std::max(std::fabs(dot2(d, fwd)) - half.y, 0.0f);
  return std::sqrt(across * across + along * along);
}

}  // namespace traffic
