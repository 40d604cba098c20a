/*
 * Samples the circuit once, in start, into points and their running distances, then each frame
 * projects the car onto nearby segments to move its progress on. Points and distances share an
 * index, and the last segment closes the loop. Progress is not wrapped, so it grows lap after lap;
 * pointAt and nearestAround wrap it themselves. Waypoints moved after start have no effect.
 */
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"

#include <algorithm>
#include <cmath>

#include "platform/packages/waypoints/waypoint_path.h"

namespace aicars {

using engine::Vec3;

namespace {
// Segments behind and ahead of the present one searched for the nearest point: enough for a
// car that went a little wide, never a jump across the city.
constexpr int kSearchBack = 1;
constexpr int kSearchAhead = 2;
}  // namespace

void WaypointProgressTracker::describe(engine::Describer<WaypointProgressTracker>& d) {
  using Self = WaypointProgressTracker;
  d.field("circuit", &Self::circuit)
      .field("lookAhead", &Self::lookAhead)
      .field("progressDistance", &Self::progressDistance)
      .field("target", &Self::target)
      .field("progressPoint", &Self::progressPoint);
}
HW_REGISTER(WaypointProgressTracker)

void WaypointProgressTracker::measure() {
  points_.clear();
  at_.clear();
  length_ = 0;
  if (!circuit || circuit->size() < 2) return;
  for (std::size_t i = 0; i < circuit->size(); ++i) points_.push_back(circuit->worldPoint(i));
  // A square with 10 m sides gives distances 0, 10, 20, 30 and a length of 40.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    at_.push_back(length_);
    length_ += engine::distance(points_[i], points_[(i + 1) % points_.size()]);
  }
}

Vec3 WaypointProgressTracker::pointAt(float distance) const {
  if (!(length_ > 0)) return points_.empty() ? transform().position() : points_[0];
  float d = std::fmod(distance, length_);
  // fmod keeps the sign, so -5 on a 40 m loop has to become 35.
  if (d < 0) d += length_;
  // The first distance beyond d belongs to the next point, so the one before it starts the
  // segment: on that square, 25 gives index 2, halfway along. The distances start at 0 and d is
  // not negative, so the index cannot fall below 0.
  auto it = std::upper_bound(at_.begin(), at_.end(), d);
  const std::size_t i = static_cast<std::size_t>(it - at_.begin()) - 1;
  const Vec3 a = points_[i], b = points_[(i + 1) % points_.size()];
  const float seg = engine::distance(a, b);
  return seg > 0 ? engine::lerp(a, b, (d - at_[i]) / seg) : a;
}

float WaypointProgressTracker::nearestAround(Vec3 p) const {
  const int n = static_cast<int>(points_.size());
  float d = std::fmod(progressDistance, length_);
  if (d < 0) d += length_;
  const int here = static_cast<int>(std::upper_bound(at_.begin(), at_.end(), d) - at_.begin()) - 1;
  float best = progressDistance, bestGap = 1e30f;
  for (int k = -kSearchBack; k <= kSearchAhead; ++k) {
    // The second modulo is for negative values: one back from segment 0 of 4 is 3.
    const int i = ((here + k) % n + n) % n;
    const Vec3 a = points_[static_cast<std::size_t>(i)], b = points_[static_cast<std::size_t>((i + 1) % n)];
    const Vec3 ab = b - a;
    const float len2 = engine::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(engine::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    const float gap = engine::distance(p, a + ab * t);
    if (gap < bestGap) {
      bestGap = gap;
      // As a distance on the same lap as the present progress.
      float along = at_[static_cast<std::size_t>(i)] + std::sqrt(len2) * t;
      const float lap = progressDistance - d;
      along += lap;
      // Across the start of the route the result can be a lap out. On a 40 m loop with progress
      // 78, a nearest point at 2 first gives 42; being over half a lap behind, it becomes 82.
      if (along < progressDistance - length_ * 0.5f) along += length_;
      if (along > progressDistance + length_ * 0.5f) along -= length_;
      best = along;
    }
  }
  return best;
}

void WaypointProgressTracker::start() {
  measure();
  if (!(length_ > 0)) return;
  progressDistance = 0;
  // Begin at the nearest point of the whole route.
  float bestGap = 1e30f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const float gap = engine::distance(points_[i], transform().position());
    if (gap < bestGap) {
      bestGap = gap;
      progressDistance = at_[i];
    }
  }
  // The nearest waypoint is only a rough place; this refines it to a point on the segments around
  // it, which may lie just before the route's start and so be negative.
  progressDistance = nearestAround(transform().position());
  progressPoint = pointAt(progressDistance);
  target = pointAt(progressDistance + lookAhead);
}

void WaypointProgressTracker::update() {
  if (!(length_ > 0)) return;
  // Progress only moves on: a car pushed back does not turn round for the point behind it.
  progressDistance = std::max(progressDistance, nearestAround(transform().position()));
  progressPoint = pointAt(progressDistance);
  target = pointAt(progressDistance + lookAhead);
}

}  // namespace aicars
