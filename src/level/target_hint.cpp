/*
 * Chooses one driving hint each frame and shows or hides its panel to match. current tests the end
 * of the level, the controls, the progress bars and then the distance to the goal, and the first
 * test that settles the matter decides; lateUpdate has say turn the answer into words.
 */
#include "level/target_hint.h"

#include "game-state/constants.h"
#include "level/route_guide.h"
#include "platform/engine/game_object.h"
#include "platform/packages/minimap/map_target.h"
#include "platform/ui/graphic.h"

namespace level {

void TargetHint::describe(engine::Describer<TargetHint>& d) {
  d.field("goal", &TargetHint::goal)
      .field("route", &TargetHint::route)
      .field("panel", &TargetHint::panel)
      .field("text", &TargetHint::text)
      .field("controls", &TargetHint::controls)
      .field("bars", &TargetHint::bars);
}
HW_REGISTER(TargetHint)

const char* TargetHint::say(Hint hint) {
  switch (hint) {
    case Hint::StopInsideTheBox: return "Stop inside the box";
    case Hint::HoldStill: return "Hold still";
    case Hint::None: break;
  }
  return "";
}

TargetHint::Hint TargetHint::current() const {
  if (gamestate::Constants::LevelOver) return Hint::None;
  if (controls && !controls->activeInHierarchy()) return Hint::None;
  // Only a visible bar strictly between empty and full counts as work under way. This comes before
  // the goal is looked at, so the hint can show without a target.
  for (const ui::Image* bar : bars)
    if (bar && bar->gameObject().activeInHierarchy() && bar->fillAmount() > 0 && bar->fillAmount() < 1)
      return Hint::HoldStill;
  engine::GameObject* target = goal ? goal->target : nullptr;
  engine::GameObject* truck = goal ? goal->player() : nullptr;
  if (!target || target->destroyed() || !target->activeInHierarchy() || !truck) return Hint::None;
  const float straight = goal->groundDistance(truck->transform().position());
  if (straight > kNear) return Hint::None;
  // Past the box by a little the route may lead round the block: it is still here.
  const bool routed = route && route->hasRoute() && route->routeTarget() == target;
  // A target near in a straight line but far by its route gets no hint, unless it is within
  // kAtTheBox. A route to some other target has no say.
  if (routed && route->remaining > kNear && straight > kAtTheBox) return Hint::None;
  return Hint::StopInsideTheBox;
}

void TargetHint::lateUpdate() {
  const Hint hint = current();
  if (text) text->text = say(hint);
  if (panel && panel->activeSelf() != (hint != Hint::None)) panel->setActive(hint != Hint::None);
}

}  // namespace level
