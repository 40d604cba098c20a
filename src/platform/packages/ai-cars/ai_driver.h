// The AI cars' driver: steers for the progress tracker's target and picks a speed, slower
// the sharper the bend ahead and slower still for a body in front of any part of its
// front, braking to a stand before it. Feeds the car controller every frame; does nothing
// while disabled.
#pragma once

#include "platform/engine/component.h"

namespace aicars {

class AiCarController;
class WaypointProgressTracker;

class AiDriver : public engine::Component {
  HW_COMPONENT(AiDriver)
 public:
  float cruiseSpeed = 10;       // m/s on a straight, clear road
  float cautiousAngle = 60;     // degrees of bend at which it is down to cautiousSpeed
  float cautiousSpeed = 4;      // m/s through the sharpest bend
  float lookDistance = 14;      // m of road it watches for a body ahead
  float stopDistance = 5;       // m from a body ahead at which it stands
  float steerSensitivity = 0.03f;  // steering per degree off the target
  float eyeHeight = 0.8f;       // m above its origin, where it looks from
  float eyeForward = 2.5f;      // m ahead of its origin, its front
  float eyeSpread = 1.0f;       // m either side of the centre line: it looks from its corners too
  float wantedSpeed = 0;        // m/s, last choice

  void start() override;
  void update() override;

 private:
  // m to the nearest solid body in front of its centre or its corners, or lookDistance.
  float clearAhead() const;

  AiCarController* car_ = nullptr;
  WaypointProgressTracker* tracker_ = nullptr;
};

}  // namespace aicars
