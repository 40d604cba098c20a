// The path mover: walks its object along a waypoint path at `speed` in scaled time (it stands
// still while the game is paused), facing the way it goes. StartMove heads from where the
// object stands to the start point, then on along the path (backwards with `reverse`) to its
// end, or round again on a looping path. Each waypoint reached raises the events registered
// for it; the current-waypoint index is the last one reached.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"

namespace waypoints {

class WaypointPath;

class PathMover : public engine::Component {
  HW_COMPONENT(PathMover)
 public:
  engine::Ref<WaypointPath> pathContainer = nullptr;
  float speed = 1.4f;     // m/s of scaled time
  int startPoint = 0;     // the waypoint StartMove heads for first
  bool reverse = false;   // along the path from the start point towards waypoint 0
  bool onStart = false;   // starts moving by itself when the component starts
  float reachRadius = 0.02f;  // m: a waypoint counts as reached this close

  static constexpr int kLastWaypoint = -1;  // for events: the path's last waypoint

  void StartMove();
  void Stop();  // stays where it is; the current waypoint is kept
  bool moving() const { return moving_; }
  // The last waypoint reached (the start point's index before any was reached).
  int currentWaypoint() const { return current_; }

  // Runs `action` each time the waypoint is reached (kLastWaypoint: the last one).
  void addWaypointEvent(int index, std::function<void()> action);

  void start() override;
  void update() override;

 private:
  void reached(int index);
  int lastIndex() const;

  struct WaypointEvent {
    int index;
    std::function<void()> action;
  };
  std::vector<WaypointEvent> events_;
  bool moving_ = false;
  int heading_ = 0;   // the waypoint it walks to
  int current_ = 0;
  bool missingLogged_ = false;
};

}  // namespace waypoints
