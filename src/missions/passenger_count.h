// PassengerCount: on a stop level, the passengers boarded against the level's target beside
// the HUD's cash ("Passengers 3 / 9"); hidden on levels without passengers.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace missions {

class PassengerCount : public engine::Component {
  HW_COMPONENT(PassengerCount)
 public:
  engine::GameObject* panel = nullptr;  // shown on stop levels
  ui::Text* text = nullptr;

  static std::string format(int boarded, int target);

  void lateUpdate() override;
};

}  // namespace missions
