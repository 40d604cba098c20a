// SteeringWheel: the level's on-screen steering wheel. A finger turns the wheel image around
// its centre, the wheel springs back to straight when let go, and its value (-1 left .. 1
// right) is what the vehicle steers with while wheel steering is chosen: the car-controller
// package's mobile controls and the standard vehicle input both read activeValue().
// Keyboard and gamepad turn it too: two small buttons at its hub carry the steering keys
// (held by a key, the stick or a finger), and while one is held the wheel turns that way.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/ui_input.h"

namespace engine {
class Engine;
}  // namespace engine
namespace ui {
class Button;
class RectTransform;
}  // namespace ui

namespace level {

class SteeringWheelTouch;

class SteeringWheel : public engine::Component {
  HW_COMPONENT(SteeringWheel)
 public:
  engine::GameObject* UI_Element = nullptr;  // the wheel image, turned with the wheel
  engine::GameObject* carSteering = nullptr;  // kept from the scene; nothing uses it
  float maximumSteeringAngle = 50;  // degrees of wheel turn at full lock
  float wheelReleasedSpeed = 200;   // degrees per second back to straight when let go
  float wheelAngle = 0;             // degrees, positive clockwise
  ui::Button* leftKeys = nullptr;   // held: the wheel turns left (keys, stick, d-pad)
  ui::Button* rightKeys = nullptr;  // held: the wheel turns right
  float keySteerSpeed = 160;            // degrees per second while a steering key is held

  // -1 .. 1: the wheel angle as a share of full lock.
  float value() const { return maximumSteeringAngle > 0 ? wheelAngle / maximumSteeringAngle : 0; }
  bool held() const { return wheelBeingHeld; }
  // The value of the engine's latest enabled wheel; 0 while none is enabled.
  static float activeValue(engine::Engine& engine);
  engine::Vec2 center() const { return centerPoint; }

  // Pointer handlers, called through the touch handler on UI_Element (positions in pixels).
  void press(engine::Vec2 screen);
  void drag(engine::Vec2 screen);
  void release(engine::Vec2 screen);

  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // Unsigned angle (degrees, 0..180) between straight up on the screen and the line from
  // the centre to the point (screen pixels, y down).
  static float angleFromUp(engine::Vec2 centre, engine::Vec2 point);

 private:
  friend class SteeringWheelTouch;
  void measureCenter();

  ui::RectTransform* rectT = nullptr;  // the wheel's rectangle, from UI_Element
  engine::Vec2 centerPoint{};              // screen pixels, the wheel's centre
  float wheelPrevAngle = 0;                // degrees, the pointer's angle at the last step
  bool wheelBeingHeld = false;
  SteeringWheelTouch* touch_ = nullptr;  // the handler added to UI_Element
};

// The press, drag and release handler the wheel puts on its image object.
class SteeringWheelTouch : public engine::Component, public ui::PointerReceiver {
  HW_COMPONENT(SteeringWheelTouch)
 public:
  void pointerDown(const ui::PointerEvent& e) override;
  void pointerDrag(const ui::PointerEvent& e) override;
  void pointerUp(const ui::PointerEvent& e) override;
  void onDestroy() override;

 private:
  friend class SteeringWheel;
  SteeringWheel* wheel_ = nullptr;
};

}  // namespace level
