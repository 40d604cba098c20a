// The garage's turntable: turns the truck on show slowly, and by hand while a turn button
// (or its arrow key) is held or a finger or the mouse drags across the showroom; after a
// turn by hand it waits a moment before it turns on by itself again.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/ui_input.h"

namespace frontend {

class Turntable : public engine::Component {
  HW_COMPONENT(Turntable)
 public:
  float degreesPerSecond = 14;   // on its own
  float handSpeed = 120;         // degrees per second while a turn button is held
  float dragDegreesPerUnit = 0.35f;  // per canvas unit dragged sideways
  float restAfterHand = 2.5f;    // s before it turns on its own again

  void update() override;
  void TurnLeft();   // held: turns anticlockwise seen from above
  void TurnRight();
  void TurnStop();
  void drag(float canvasUnits);
  float angle() const { return angle_; }

 private:
  void apply();
  float angle_ = 215;  // degrees about the vertical axis: the cab towards the camera
  int held_ = 0;     // -1, 0, 1
  float rest_ = 0;   // s left before turning on its own
};

// The showroom's drag area: a transparent element behind the buttons that hands a
// sideways drag to the turntable.
class TurntableDrag : public engine::Component, public ui::PointerReceiver {
  HW_COMPONENT(TurntableDrag)
 public:
  Turntable* turntable = nullptr;
  void pointerDown(const ui::PointerEvent& e) override;
  void pointerDrag(const ui::PointerEvent& e) override;

 private:
  float lastX_ = 0;
};

// The name of the truck on show, under the turntable: follows whichever display model
// is active.
class GarageCaption : public engine::Component {
  HW_COMPONENT(GarageCaption)
 public:
  engine::GameObject* vehicles = nullptr;
  ui::Text* text = nullptr;
  std::vector<std::string> names;  // by vehicle number

  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace frontend
