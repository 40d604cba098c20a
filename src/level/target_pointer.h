// TargetPointer: the HUD's arrow to the current target and the distance to it in metres.
// With a route to the target the arrow points along it (at its next turn) and the distance
// is what is left of the route; without one, at the target itself and the distance as the
// crow flies. Up is straight ahead, right to the right. Hidden while there is no target. At start it gives the map target
// the level's own bay (the refinery on filling levels, the pump on delivery levels) unless
// something else has set one.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui
namespace minimap {
class MapTarget;
}

namespace level {

class RouteGuide;

class TargetPointer : public engine::Component {
  HW_COMPONENT(TargetPointer)
 public:
  minimap::MapTarget* goal = nullptr;
  engine::GameObject* levels = nullptr;  // the levels' parent: the active level's "target" is the default goal
  engine::GameObject* panel = nullptr;   // shown with a target
  engine::GameObject* arrow = nullptr;   // turned about the screen axis
  ui::Text* distanceText = nullptr;
  RouteGuide* route = nullptr;           // the way along the roads, when there is one

  void start() override;
  void lateUpdate() override;

  // "85 m" (whole metres, rounded).
  static std::string format(float metres);
  // Degrees clockwise from `heading` to `towards` on the ground (−180..180).
  static float bearing(engine::Vec3 heading, engine::Vec3 towards);

 private:
  void takeLevelTarget();
};

}  // namespace level
