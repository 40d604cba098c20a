/*
 * Answers index questions about a path (world position, gate, successor) and keeps the list of
 * movers registered on it.
 */
#include "platform/packages/waypoints/waypoint_path.h"

#include <algorithm>

#include "platform/packages/waypoints/navigation_mover.h"

namespace waypoints {

void WaypointPath::describe(engine::Describer<WaypointPath>& d) {
  d.field("points", &WaypointPath::points).field("gates", &WaypointPath::gates).field("loop", &WaypointPath::loop);
}
HW_REGISTER(WaypointPath)

engine::Vec3 WaypointPath::worldPoint(std::size_t index) const {
  return index < points.size() ? transform().transformPoint(points[index]) : transform().position();
}

engine::GameObject* WaypointPath::gate(std::size_t index) const {
  return index < gates.size() ? gates[index] : nullptr;
}

std::size_t WaypointPath::next(std::size_t index) const {
  if (points.empty()) return 0;
  // With 4 points, 2 gives 3; 3 gives 0 on a loop and 4 on an open path, which the mover's headFor
  // takes as the end.
  if (index + 1 < points.size()) return index + 1;
  return loop ? 0 : points.size();
}

void WaypointPath::addMover(NavigationMover* m) {
  if (std::find(movers_.begin(), movers_.end(), m) == movers_.end()) movers_.push_back(m);
}

void WaypointPath::removeMover(NavigationMover* m) { std::erase(movers_, m); }

}  // namespace waypoints

namespace waypoints {

void WaypointPath::onDestroy() {
  // A mover that has since been given another path keeps that one.
  for (NavigationMover* m : movers_)
    if (m->path == this) m->path = nullptr;
  movers_.clear();
}

}  // namespace waypoints
