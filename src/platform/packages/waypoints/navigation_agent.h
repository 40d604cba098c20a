// A navigation agent: drives its object (a kinematic car, a walker) straight towards its
// destination at `speed` in scaled time, turning to face the way it goes. It stands while
// `isStopped`, while its speed is 0 or less, and while it has no destination. Whoever
// steers it (a mover) sets the destinations; speed belongs to whoever sets it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace waypoints {

class NavigationAgent : public engine::Component {
  HW_COMPONENT(NavigationAgent)
 public:
  float speed = 3.5f;          // m/s
  float angularSpeed = 240;    // degrees/s it turns at most
  bool isStopped = false;      // held by its mover; kept apart from the speed
  bool hasDestination = false;
  engine::Vec3 destination{};  // m, world

  void setDestination(engine::Vec3 at);
  // m left to the destination on the ground (0 without one).
  float remainingDistance() const;

  void update() override;
};

}  // namespace waypoints
