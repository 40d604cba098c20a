// The package's on-screen driving controls: accelerator, brake, handbrake, left and right
// buttons and a steering wheel, plus the device's tilt. The latest enabled instance of an
// engine is the one its player vehicle reads while the controller type is Mobile. It shows the left and
// right buttons only while neither tilt nor the wheel steers, the wheel only while it
// steers, and the tilt keys (the steering keys' own buttons) only while tilt steers. The wheel widget itself belongs to the game, which hands over its reading.
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/packages/car-controller/driver_input.h"

namespace ui {
class Button;
}  // namespace ui

namespace carcontroller {

class MobileControls : public engine::Component {
  HW_COMPONENT(MobileControls)
 public:
  ui::Button* accelerator = nullptr;
  ui::Button* brake = nullptr;
  ui::Button* handbrake = nullptr;
  ui::Button* left = nullptr;
  ui::Button* right = nullptr;
  engine::GameObject* steeringWheel = nullptr;  // the wheel widget's object, shown while it steers
  engine::GameObject* tiltKeys = nullptr;       // shown while tilt steers alone
  std::function<float()> wheelValue;             // that wheel's reading, -1 left .. 1 right

  // The controls' reading now: buttons held, wheel value, tilt × gyro sensitivity ×
  // the stored tilt sensitivity (read on every call).
  DriverInput read() const;
  float tilt() const;

  // The controls the player vehicles of this engine read: the latest enabled, or none.
  static MobileControls* active(engine::Engine& engine);

  ~MobileControls() override;

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  void showSteeringControls();
  void leaveEnabledList();
  int shownMode_ = -1;  // which steering controls are shown: bit 0 tilt, bit 1 wheel
  // The engine's list of enabled controls while this is on it; kept so that the
  // destructor needs no engine.
  std::vector<MobileControls*>* enabledList_ = nullptr;
};

}  // namespace carcontroller
