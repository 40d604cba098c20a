#include "platform/packages/waypoints/navigation_mover.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace waypoints {

using engine::Vec3;

namespace {
// Only cars in front of this one count as ahead: the cosine of the widest angle.
constexpr float kAheadCos = 0.7f;
}  // namespace

void NavigationMover::describe(engine::Describer<NavigationMover>& d) {
  using Self = NavigationMover;
  d.field("path", &Self::path)
      .field("moveSpeed", &Self::moveSpeed)
      .field("startPoint", &Self::startPoint)
      .field("arriveRadius", &Self::arriveRadius)
      .field("gap", &Self::gap)
      .field("lookAhead", &Self::lookAhead)
      .field("lookSpread", &Self::lookSpread)
      .field("lookHeight", &Self::lookHeight)
      .field("currentPoint", &Self::currentPoint)
      .field("holding", &Self::holding)
      .operation("ChangeSpeed", &Self::ChangeSpeed);
}
HW_REGISTER(NavigationMover)

void NavigationMover::awake() {
  agent_ = getComponent<NavigationAgent>();
  if (agent_) agent_->speed = moveSpeed;
}

void NavigationMover::onEnable() {
  if (path) {
    path->addMover(this);
    registeredOn_ = path;
  }
}

void NavigationMover::onDisable() {
  // A path being destroyed sets path to null, so this comparison keeps removeMover from being
  // called on a path that is gone.
  if (registeredOn_ && registeredOn_ == path) registeredOn_->removeMover(this);
  registeredOn_ = nullptr;
  // update no longer runs to lift a hold, so it is released here.
  if (agent_) agent_->isStopped = false;
  holding = false;
}

void NavigationMover::ChangeSpeed(float speed) {
  if (agent_) agent_->speed = speed;
}

void NavigationMover::start() {
  if (!agent_) awake();  // an agent added after the mover
  if (!path || !agent_ || path->size() == 0) return;
  currentPoint = startPoint;
  // The car already stands on startPoint, so it heads for the following one: on a loop of 4
  // points, start 3 heads for 0.
  headFor(path->next(static_cast<std::size_t>(startPoint)));
}

void NavigationMover::headFor(std::size_t index) {
  if (index >= path->size()) return;  // the end of an open path: it drives onto the last point and stands
  currentPoint = static_cast<int>(index);
  agent_->setDestination(path->worldPoint(index));
}

bool NavigationMover::gateClosed() const {
  engine::GameObject* g = path->gate(static_cast<std::size_t>(currentPoint));
  return g && !g->activeInHierarchy();
}

bool NavigationMover::carAhead() const {
  if (!(gap > 0)) return false;
  const Vec3 here = transform().position();
  const Vec3 fwd = transform().forward();
  for (const NavigationMover* other : path->movers()) {
    if (other == this || !other->isActiveAndEnabled()) continue;
    Vec3 d = other->transform().position() - here;
    d.y = 0;
    const float len = d.length();
    // The dot product is len times the cosine, so no division is needed. A car 5 m ahead and 2 m
    // aside has len 5.39, and 5 > 3.77 counts as ahead. Cars on the same spot give no direction
    // and are skipped.
    if (len < gap && len > 1e-3f && engine::dot(d, fwd) > kAheadCos * len) return true;
  }
  return false;
}

// Cars of other paths and of no path at all share lanes and crossings with this one: a
// kinematic car driven on by its agent would pass straight through them. Triggers (the AI
// cars' wide wake-up volumes) and bodiless scenery do not count.
bool NavigationMover::vehicleAhead() const {
  if (!(lookAhead > 0)) return false;
  const engine::Transform& t = transform();
  Vec3 fwd = t.forward();
  fwd.y = 0;
  if (fwd.sqrLength() < 1e-8f) return false;
  fwd = fwd.normalized();
  const Vec3 right{fwd.z, 0, -fwd.x};
  const Vec3 eye = t.position() + Vec3{0, lookHeight, 0};
  for (float side : {0.0f, -lookSpread, lookSpread}) {
    physics::RaycastHit hit;
    if (physics::Physics::raycastPast(gameObject(), eye + right * side, fwd, hit, lookAhead,
                                      physics::QueryTriggers::Ignore) &&
        hit.rigidbody)
      return true;
  }
  return false;
}

void NavigationMover::update() {
  if (!path || !agent_) {
    if (!missingLogged_) {
      engine::Log::info("navigation mover on " + gameObject().name() + ": no " + (agent_ ? "path" : "agent"));
      missingLogged_ = true;
    }
    return;
  }
  if (path->size() == 0 || !agent_->hasDestination) return;
  bool hold = carAhead() || vehicleAhead();
  if (agent_->remainingDistance() <= arriveRadius) {
    // At a gate the car waits on the point until the gate opens, then goes on.
    if (gateClosed())
      hold = true;
    else
      headFor(path->next(static_cast<std::size_t>(currentPoint)));
  }
  holding = hold;
  agent_->isStopped = hold;
}

}  // namespace waypoints
