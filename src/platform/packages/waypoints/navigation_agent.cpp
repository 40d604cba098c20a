/*
 * Moves an object over the ground towards a stored destination and turns it about the vertical
 * axis, a step per update. Height is ignored throughout, so the object keeps its own y. Arriving
 * does not clear hasDestination; the agent simply stands until a new point is set.
 */
#include "platform/packages/waypoints/navigation_agent.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace waypoints {

using engine::Vec3;

namespace {
using engine::kRadToDeg;

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void NavigationAgent::describe(engine::Describer<NavigationAgent>& d) {
  d.field("speed", &NavigationAgent::speed)
      .field("angularSpeed", &NavigationAgent::angularSpeed)
      .field("isStopped", &NavigationAgent::isStopped)
      .field("hasDestination", &NavigationAgent::hasDestination)
      .field("destination", &NavigationAgent::destination);
}
HW_REGISTER(NavigationAgent)

void NavigationAgent::setDestination(Vec3 at) {
  destination = at;
  hasDestination = true;
}

float NavigationAgent::remainingDistance() const {
  return hasDestination ? flat(destination - transform().position()).length() : 0;
}

void NavigationAgent::update() {
  if (isStopped || !hasDestination || !(speed > 0)) return;
  const float dt = engine().time().deltaTime;
  if (!(dt > 0)) return;
  engine::Transform& t = transform();
  Vec3 to = flat(destination - t.position());
  const float left = to.length();
  // Avoids dividing by a near-zero length, and keeps the current heading on arrival.
  if (left < 1e-4f) return;
  const Vec3 dir = to / left;
  // Capping the step at the remaining distance prevents overshooting the destination.
  t.setPosition(t.position() + dir * std::min(left, speed * dt));
  // Turn towards the way it goes, no faster than angularSpeed.
  const float want = std::atan2(dir.x, dir.z) * kRadToDeg;
  const float have = t.eulerAngles().y;
  // Takes the shorter way round: from 170 to -170 the raw difference is -340, which becomes 20.
  float turn = std::remainder(want - have, 360.0f);
  const float most = angularSpeed * dt;
  turn = std::clamp(turn, -most, most);
  Vec3 e = t.eulerAngles();
  t.setEulerAngles({e.x, have + turn, e.z});
}

}  // namespace waypoints
