/*
 * Stops a traffic car while the player is the first thing its rays meet, and gives it back its
 * starting speed afterwards. Each update casts the rays first, then playerdetected decides whether
 * the result means stop, stay or resume. Speed changes go through the mover, while the agent
 * supplies the normal speed.
 */
#include "traffic/detect_player_ahead.h"

#include "platform/engine/log.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"

namespace traffic {

void DetectPlayerAhead::describe(engine::Describer<DetectPlayerAhead>& d) {
  using Self = DetectPlayerAhead;
  d.field("hit", &Self::hit)
      .field("left", &Self::left)
      .field("right", &Self::right)
      .field("center", &Self::center)
      .field("prevspeed", &Self::prevspeed)
      .field("playerdetected", &Self::playerdetected);
}
HW_REGISTER(DetectPlayerAhead)

void DetectPlayerAhead::start() {
  agent_ = getComponent<waypoints::NavigationAgent>();
  mover_ = getComponent<waypoints::NavigationMover>();
  // Taken once, before any stop, so the speed to restore is never the 0 set for the player.
  if (agent_) prevspeed = agent_->speed;
}

void DetectPlayerAhead::setSpeed(float s) {
  if (mover_) mover_->ChangeSpeed(s);
}

bool DetectPlayerAhead::firstHit() {
  engine::GameObject& self = vehicleOf(gameObject());
  // The first ray to hit decides: after a centre hit, left and right are not cast. A missing
  // origin is skipped and the others still work.
  for (engine::GameObject* origin : {center, left, right}) {
    if (!origin) {
      missing_("DetectPlayerAhead on " + gameObject().name() + ": a ray origin is missing");
      continue;
    }
    const engine::Transform& t = origin->transform();
    if (physics::Physics::raycastPast(self, t.position(), t.forward(), hit, kReach)) return true;
  }
  return false;
}

bool DetectPlayerAhead::hitIsPlayer() const {
  const engine::GameObject* o = hit.gameObject();
  return o && o->compareTag("Player");
}

void DetectPlayerAhead::update() {
  if (!agent_ || !mover_) {
    missing_("DetectPlayerAhead on " + gameObject().name() + ": no navigation agent or mover");
    return;
  }
  const bool hitSomething = firstHit();
  if (!playerdetected) {
    // Nothing ahead and no stop to undo, so the speed is left alone.
    if (!hitSomething) return;
    if (hitIsPlayer()) {
      playerdetected = true;
      setSpeed(0);
    } else {
      setSpeed(prevspeed);
    }
    return;
  }
  // Stopped for the player last frame: while the player is still the first thing ahead the
  // car stays where it is, rather than creep on every other frame.
  if (hitSomething && hitIsPlayer()) {
    setSpeed(0);
    return;
  }
  // Reached when the way is free or something other than the player is first.
  playerdetected = false;
  engine::Log::info("speeeeed : " + shortNumber(agent_->speed));
  setSpeed(prevspeed);
}

}  // namespace traffic
