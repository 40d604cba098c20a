// GearBoxDisplay: lights the manual gear box's D or R by the gear the player's truck is in,
// so choosing reverse shows before the truck moves.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/palette.h"

namespace ui {
class Image;
}  // namespace ui
namespace vehiclephysics {
class StandardInput;
}

namespace level {

class GearBoxDisplay : public engine::Component {
  HW_COMPONENT(GearBoxDisplay)
 public:
  vehiclephysics::StandardInput* input = nullptr;  // its target is the truck being driven
  ui::Image* drive = nullptr;
  ui::Image* reverse = nullptr;
  engine::Color engaged = ui::palette::accent;
  engine::Color idle = ui::palette::neutral;

  void update() override;
};

}  // namespace level
