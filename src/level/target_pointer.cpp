/*
 * Works out each frame what the arrow and the distance text show. takeLevelTarget fills the shared
 * map target only while it is empty, so a target set elsewhere stays; lateUpdate then reads that
 * same map target and picks between route and straight line. start runs the same step once, so the
 * panel need not wait for the first late update.
 */
#include "level/target_pointer.h"

#include <cmath>

#include "level/route_guide.h"
#include "platform/engine/game_object.h"
#include "platform/packages/minimap/map_target.h"
#include "platform/ui/graphic.h"

namespace level {

using engine::Vec3;

void TargetPointer::describe(engine::Describer<TargetPointer>& d) {
  d.field("goal", &TargetPointer::goal)
      .field("levels", &TargetPointer::levels)
      .field("panel", &TargetPointer::panel)
      .field("arrow", &TargetPointer::arrow)
      .field("distanceText", &TargetPointer::distanceText)
      .field("route", &TargetPointer::route);
}
HW_REGISTER(TargetPointer)

std::string TargetPointer::format(float metres) {
  return std::to_string(static_cast<long>(std::lround(std::fmax(metres, 0.0f)))) + " m";
}

float TargetPointer::bearing(Vec3 heading, Vec3 towards) {
  // Looking down with +z up the page, clockwise is from +z towards +x.
  const float h = std::atan2(heading.x, heading.z);
  const float t = std::atan2(towards.x, towards.z);
  // Heading 170° and towards −170° gives −340, which the loops bring to 20: the short way round.
  float deg = (t - h) * 180.0f / 3.14159265f;
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  return deg;
}

void TargetPointer::takeLevelTarget() {
  if (!goal || goal->target || !levels) return;
  for (const auto& level : levels->children())
    if (level->activeSelf())
      if (engine::GameObject* t = level->findChild("target")) {
        // The first active level with a "target" child wins; an active one without it is passed
        // over.
        goal->target = t;
        return;
      }
}

void TargetPointer::start() {
  takeLevelTarget();
  lateUpdate();
}

void TargetPointer::lateUpdate() {
  takeLevelTarget();
  engine::GameObject* from = goal ? goal->player() : nullptr;
  const bool shown = from && goal->target && !goal->target->destroyed();
  if (panel) panel->setActive(shown);
  if (!shown) return;
  const engine::Transform& t = from->transform();
  // The route is the guide's only while it leads to this target.
  const bool routed = route && route->hasRoute() && route->routeTarget() == goal->target;
  const Vec3 aim = routed ? route->aimPoint() : goal->target->transform().position();
  const Vec3 towards = aim - t.position();
  // Negated because bearing counts clockwise: a target 90° to the right gives a z angle of −90.
  if (arrow) arrow->transform().setLocalEulerAngles({0, 0, -bearing(t.forward(), towards)});
  if (distanceText) distanceText->text = format(routed ? route->remaining : goal->groundDistance(t.position()));
}

}  // namespace level
