// DetectPlayerAhead: stops a path car while the player's vehicle is right in front of it.
// Three rays (centre, left, right, in that order) look 10 m ahead from their origins at the
// car's front; the first that hits is tag-tested: the player stops the car, anything else
// sends it on at its cruising speed. When the player is gone it drives on and says so.
#pragma once

#include "platform/engine/component.h"
#include "platform/physics/physics.h"
#include "traffic/traffic_support.h"

namespace waypoints {
class NavigationAgent;
class NavigationMover;
}  // namespace waypoints

namespace traffic {

class DetectPlayerAhead : public engine::Component {
  HW_COMPONENT(DetectPlayerAhead)
 public:
  static constexpr float kReach = 10;  // m each ray looks ahead

  engine::Ref<engine::GameObject> left = nullptr;  // ray origins; each ray leaves along its forward
  engine::Ref<engine::GameObject> right = nullptr;
  engine::Ref<engine::GameObject> center = nullptr;

  void start() override;
  void update() override;

 private:
  // The first ray that hits, in the order centre, left, right; false when none does.
  bool firstHit();
  bool hitIsPlayer() const;
  void setSpeed(float s);

  physics::RaycastHit hit;
  float prevspeed = 0;         // the agent's speed at start: the car's cruising speed
  bool playerdetected = false;  // stopped for the player on the previous frame
  waypoints::NavigationAgent* agent_ = nullptr;
  waypoints::NavigationMover* mover_ = nullptr;
  LogOnce missing_;
};

}  // namespace traffic
