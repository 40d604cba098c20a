/*
 * Lights a bay's corner marks in two ways. SlotLamp lists the player's colliders touching its
 * trigger and lights its mark while the list is not empty; contacts add and remove entries, and
 * disabling clears them. FillBayLamps ignores contacts and polls each frame whether its trigger
 * object still exists but has been switched off.
 */
#include "level/slot_lamp.h"

#include <algorithm>

#include "level/bay_marks.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace level {

namespace {
constexpr const char* kLampPlayerTag = "Player";

bool touchedByPlayer(const physics::Collider& c) {
  if (c.gameObject().compareTag(kLampPlayerTag)) return true;
  const physics::Rigidbody* body = c.attachedRigidbody();
  return body && body->gameObject().compareTag(kLampPlayerTag);
}
}  // namespace

void SlotLamp::describe(engine::Describer<SlotLamp>& d) { d.field("mark", &SlotLamp::mark); }
HW_REGISTER(SlotLamp)

void SlotLamp::onTriggerEnter(physics::Collider& other) { onTriggerStay(other); }

void SlotLamp::onTriggerStay(physics::Collider& other) {
  // Stay reports the same collider repeatedly, so one already listed is skipped; one still inside
  // after the list was cleared is picked up again.
  if (!touchedByPlayer(other) || std::find(touching_.begin(), touching_.end(), &other) != touching_.end()) return;
  touching_.push_back(&other);
  show();
}

void SlotLamp::onTriggerExit(physics::Collider& other) {
  std::erase(touching_, &other);
  show();
}

void SlotLamp::onDisable() {
  touching_.clear();
  show();
}

void SlotLamp::show() { setCornerLit(mark, lit()); }

void FillBayLamps::describe(engine::Describer<FillBayLamps>& d) {
  d.field("trigger", &FillBayLamps::trigger).field("marks", &FillBayLamps::marks);
}
HW_REGISTER(FillBayLamps)

void FillBayLamps::lateUpdate() {
  const bool used = trigger && !trigger->destroyed() && !trigger->activeSelf();
  for (engine::GameObject* mark : marks) setCornerLit(mark, used);
}

}  // namespace level
