#include "platform/packages/waypoints/path_mover.h"

#include <algorithm>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/waypoints/waypoint_path.h"

namespace waypoints {

void PathMover::describe(engine::Describer<PathMover>& d) {
  using Self = PathMover;
  d.field("pathContainer", &Self::pathContainer)
      .field("speed", &Self::speed)
      .field("startPoint", &Self::startPoint)
      .field("reverse", &Self::reverse)
      .field("onStart", &Self::onStart)
      .field("reachRadius", &Self::reachRadius)
      .field("moving", &Self::moving_)
      .field("currentPoint", &Self::current_)
      .operation("StartMove", &Self::StartMove)
      .operation("Stop", &Self::Stop);
}
HW_REGISTER(PathMover)

int PathMover::lastIndex() const { return pathContainer ? static_cast<int>(pathContainer->size()) - 1 : -1; }

void PathMover::addWaypointEvent(int index, std::function<void()> action) {
  events_.push_back({index, std::move(action)});
}

void PathMover::start() {
  if (onStart) StartMove();
}

void PathMover::StartMove() {
  if (!pathContainer || pathContainer->size() == 0) {
    if (!missingLogged_)
      engine::Log::info(gameObject().name() + ": its path mover has no waypoints, it stays put");
    missingLogged_ = true;
    return;
  }
  // A start point outside the path would head nowhere: the nearest end instead.
  heading_ = std::clamp(startPoint, 0, lastIndex());
  moving_ = true;
}

void PathMover::Stop() { moving_ = false; }

void PathMover::update() {
  if (!moving_ || !pathContainer || heading_ > lastIndex()) return;
  float budget = speed * engine().time().deltaTime;
  // A fast mover may pass several close waypoints in one frame; each still raises its events.
  // Each waypoint once a frame at most, so a path of one looping point cannot spin.
  for (std::size_t hops = 0; moving_ && isActiveAndEnabled() && hops <= pathContainer->size(); ++hops) {
    const engine::Vec3 at = transform().position();
    const engine::Vec3 target = pathContainer->worldPoint(static_cast<std::size_t>(heading_));
    const engine::Vec3 gap = target - at;
    const float distance = gap.length();
    if (distance > reachRadius) {
      engine::Vec3 flat{gap.x, 0, gap.z};
      if (flat.sqrLength() > 1e-8f) transform().lookAt(at + flat);
      if (budget <= 0) return;
      if (distance > budget) {
        transform().setPosition(at + gap * (budget / distance));
        return;
      }
      budget -= distance;
    }
    transform().setPosition(target);
    reached(heading_);
  }
}

void PathMover::reached(int index) {
  current_ = index;
  const int last = lastIndex();
  int next = reverse ? index - 1 : index + 1;
  if (next < 0 || next > last) {
    if (pathContainer->loop)
      next = reverse ? last : 0;
    else
      moving_ = false;  // the end of the path
  }
  heading_ = next;
  // Copied: an action may add events or stop and disable this mover.
  const auto events = events_;
  for (const auto& e : events) {
    const int wanted = e.index == kLastWaypoint ? last : e.index;
    if (wanted == index) e.action();
  }
}

}  // namespace waypoints
