// The fuel panel's bar takes the colour of its level as it fills or empties: red near
// empty through amber to green when full, so the rise reads at a glance, and brightens for
// a moment whenever the level moves.
#pragma once

#include "platform/engine/component.h"

namespace ui {
class Slider;
}

namespace level {

class FuelLevelColour : public engine::Component {
  HW_COMPONENT(FuelLevelColour)
 public:
  ui::Slider* bar = nullptr;  // its fill image takes the colour

  void lateUpdate() override;

 private:
  float last_ = -1;
  float glow_ = 0;  // 1 just after the level moved, fading
};

}  // namespace level
