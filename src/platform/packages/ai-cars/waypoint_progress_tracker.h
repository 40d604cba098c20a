// Where an AI car is on its looping route and where it should aim: its progress is the
// distance along the route of the nearest point to the car, kept moving forwards, and its
// target lies `lookAhead` further on (round the loop). Frozen while disabled.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace waypoints {
class WaypointPath;
}

namespace aicars {

class WaypointProgressTracker : public engine::Component {
  HW_COMPONENT(WaypointProgressTracker)
 public:
  engine::Ref<waypoints::WaypointPath> circuit = nullptr;  // the route, driven as a loop
  float lookAhead = 12;            // m from the progress point to the target
  float progressDistance = 0;      // m along the route
  engine::Vec3 target{};           // world, the point the driver steers for
  engine::Vec3 progressPoint{};    // world, the car's place on the route

  // Route length in m (0 without a route of two points or more).
  float routeLength() const { return length_; }
  // The route point `distance` m from its start, round the loop.
  engine::Vec3 pointAt(float distance) const;

  void start() override;
  void update() override;

 private:
  void measure();
  // The nearest route distance to `p` on the segments around the present progress.
  float nearestAround(engine::Vec3 p) const;

  std::vector<engine::Vec3> points_;  // world
  std::vector<float> at_;             // m along the route to each point
  float length_ = 0;
};

}  // namespace aicars
