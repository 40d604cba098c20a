// MissionSetup: switches passenger transport on for the level whose object carries it. When
// the level set-up activates that object (before any update) it sets the level's passenger
// target and final parking place (hidden until the target is reached), shows the pick-up's
// parking bar and types the task into the objective dialog.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace missions {

class TextTyping;

class MissionSetup : public engine::Component {
  HW_COMPONENT(MissionSetup)
 public:
  int passengerTarget = 0;                   // boardings after which the final place shows
  engine::GameObject* finalParking = nullptr;  // the level's drop-off bay
  engine::GameObject* parkingbar = nullptr;    // the pick-up's HUD bar
  TextTyping* typing = nullptr;                // the HUD's typewriter for the task line

  void awake() override;
  void onDestroy() override;  // the static never outlives the bay it names

  // "Pick up N passengers, then park at the drop-off".
  static std::string taskText(int target);
};

}  // namespace missions
