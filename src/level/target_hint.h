// TargetHint: one line on the HUD near the current target. Within 25 m of it, and of the
// way to it (a bay across the road, reached round the block, is not near): "Stop inside
// the box"; while a parking bar fills (the truck stands in all four slots): "Hold still".
// Nothing while the truck is held (boarding, filling), the target has been used (a pump's
// trigger hides itself) or the level is over.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Image;
class Text;
}  // namespace ui
namespace minimap {
class MapTarget;
}

namespace level {

class RouteGuide;

class TargetHint : public engine::Component {
  HW_COMPONENT(TargetHint)
 public:
  enum class Hint { None, StopInsideTheBox, HoldStill };
  static constexpr float kNear = 25;    // m from the truck to the target, and along its route
  static constexpr float kAtTheBox = 7;  // m: this close the route's length no longer counts

  minimap::MapTarget* goal = nullptr;
  RouteGuide* route = nullptr;  // with a route to the target, a target across a block is not near
  engine::GameObject* panel = nullptr;     // shown with a hint
  ui::Text* text = nullptr;
  engine::GameObject* controls = nullptr;  // the driving controls: hidden while the truck is held
  std::vector<ui::Image*> bars;        // the parking bars

  Hint current() const;
  static const char* say(Hint hint);

  void lateUpdate() override;
};

}  // namespace level
