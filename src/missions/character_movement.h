// characterMovement: a stop passenger's boarding walk. Enabled by the pick-up (the scene
// leaves it disabled), it walks every frame straight to the first object tagged "door",
// whichever way it faces, and boards once its forward ray meets the player's vehicle:
// the passenger goes, the boarded count rises, the cash effect plays and 1000 cash is paid.
#pragma once

#include "missions/field_traits.h"
#include "missions/missing_once.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace missions {

class characterMovement : public engine::Component {
  HW_COMPONENT(characterMovement)
 public:
  static constexpr float kRayHeight = 1.5f;  // m above the passenger's feet
  static constexpr float kRayLength = 1;     // m
  static constexpr int kFare = 1000;         // cash per boarding

 private:
  engine::Ref<engine::GameObject> temp = nullptr;  // the door point, looked up by tag every frame

 public:
  engine::GameObject* dollar = nullptr;  // the cash effect; plays its default clip
  ui::Text* cashtext = nullptr;      // the HUD cash display

 private:
  physics::RaycastHit hit;  // the boarding ray's last hit

 public:
  void update() override;

 private:
  void board();
  MissingOnce missing_;
};

}  // namespace missions
