// The navigation mover: takes a path car's navigation agent from point to point of its
// waypoint path. On creation it gives the agent its cruising speed, so whatever starts
// later reads that speed from the agent. ChangeSpeed sets the agent's speed at once (0
// stops the car). Its own holds are kept apart from the speed: at a point with a gate it
// waits until the gate is shown, it keeps `gap` to the next car on its path, and it stands
// for any vehicle (a body of the physics world: another path's car, an AI car, a parked
// car, the player's truck) across its lane within `lookAhead`; none touches the speed
// that others set.
#pragma once

#include <cstddef>

#include "platform/engine/component.h"

namespace waypoints {

class NavigationAgent;
class WaypointPath;

class NavigationMover : public engine::Component {
  HW_COMPONENT(NavigationMover)
 public:
  engine::Ref<WaypointPath> path = nullptr;
  float moveSpeed = 8;        // m/s, the cruising speed handed to the agent on creation
  int startPoint = 0;         // the point it stands on when the level starts
  float arriveRadius = 1.0f;  // m: a point counts as reached this close
  float gap = 9;              // m kept to the car ahead on the same path (centre to centre)
  float lookAhead = 7;        // m from its centre to a vehicle's body ahead at which it stands
  float lookSpread = 0.9f;    // m either side of its centre line it also looks from
  float lookHeight = 0.8f;    // m above its origin
  int currentPoint = 0;       // the point it is heading for
  bool holding = false;       // waiting at a gate or behind another car

  void ChangeSpeed(float speed);
  NavigationAgent* agent() const { return agent_; }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void update() override;

 private:
  bool gateClosed() const;
  bool carAhead() const;
  bool vehicleAhead() const;
  void headFor(std::size_t index);

  NavigationAgent* agent_ = nullptr;
  engine::Ref<WaypointPath> registeredOn_ = nullptr;
  bool missingLogged_ = false;
};

}  // namespace waypoints
