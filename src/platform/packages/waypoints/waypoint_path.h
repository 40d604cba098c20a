// A waypoint path: an ordered list of points that movers follow, in the path object's own
// space. Passengers walk such paths and traffic cars drive them. A point may name a gate
// object: a car's mover holds at that point until the gate is shown (a signal head's green
// lamp, say). Movers on one path register with it so they can keep their distance.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace waypoints {

class NavigationMover;

class WaypointPath : public engine::Component {
  HW_COMPONENT(WaypointPath)
 public:
  std::vector<engine::Vec3> points;         // m, in this object's space, in travel order
  std::vector<engine::Ref<engine::GameObject>> gates;  // per point, or shorter; null: no hold there
  bool loop = true;                         // after the last point comes the first

  std::size_t size() const { return points.size(); }
  engine::Vec3 worldPoint(std::size_t index) const;
  // The gate of a point, null when it has none.
  engine::GameObject* gate(std::size_t index) const;
  // The index after `index`; size() when the path ends there.
  std::size_t next(std::size_t index) const;

  // Movers driving this path, in the order they registered.
  const std::vector<NavigationMover*>& movers() const { return movers_; }
  void addMover(NavigationMover* m);
  void removeMover(NavigationMover* m);

  // Movers still on the path lose it rather than keep a dangling pointer.
  void onDestroy() override;

 private:
  std::vector<NavigationMover*> movers_;
};

}  // namespace waypoints
