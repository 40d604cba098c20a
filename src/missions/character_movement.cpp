/*
 * Moves a stop's passenger and settles the fare. Each update looks up the door, takes one step
 * towards it and then casts a ray from the new position; a hit on an object tagged "Player" leads
 * to board(), which raises the static count that checkparking compares with the level's target.
 */
#include "missions/character_movement.h"

#include <string>

#include "game-state/pref_keys.h"
#include "missions/check_parking.h"
#include "missions/walking.h"
#include "platform/animation/animation.h"
#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace missions {

namespace {
constexpr const char* kDoorTag = "door";
constexpr const char* kPlayerTag = "Player";
}  // namespace

void characterMovement::describe(engine::Describer<characterMovement>& d) {
  using Self = characterMovement;
  d.field("temp", &Self::temp).field("dollar", &Self::dollar).field("cashtext", &Self::cashtext).field("hit", &Self::hit);
}
HW_REGISTER(characterMovement)

void characterMovement::update() {
  temp = engine().findWithTag(kDoorTag);
  playWalkClip(gameObject());
  if (temp) {
    transform().setPosition(stepTowards(transform().position(), temp->transform().position(), kWalkStep));
  } else {
    missing_.report(gameObject(), "an object tagged \"door\"");
  }
  const engine::Vec3 origin = transform().position() + engine::Vec3{0, kRayHeight, 0};
  // The ray follows the passenger's own forward, not the way to the door, and is cast even when no
  // door was found.
  if (!physics::Physics::raycast(engine(), origin, transform().forward(), hit, kRayLength)) return;
  engine::GameObject* body = hit.gameObject();
  if (body && body->compareTag(kPlayerTag)) board();
}

void characterMovement::board() {
  gameObject().setActive(false);
  checkparking::passengerloadcount += 1;
  if (auto* effect = dollar ? dollar->getComponent<animation::Animation>() : nullptr) {
    // An effect still playing is left to run, so two boardings close together may show it once but
    // still pay 2000.
    if (!effect->isPlaying()) effect->play();
  }
  gamestate::addCash(prefs(), kFare);
  if (cashtext) cashtext->text = std::to_string(prefs().getInt(gamestate::keys::cash));
}

}  // namespace missions
