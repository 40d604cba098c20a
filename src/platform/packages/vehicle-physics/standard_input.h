// The standard vehicle input: a receiver of forward, reverse, handbrake and steer values
// (written by the game's buttons) that picks the steering sources from the game's control
// flags: tilt, the game's steering wheel, or the steer value. The game owns those flags,
// so it hands them over through the hooks below (this package sits beneath the game), one
// set per engine; unset hooks read false / 0. The stored "transmission" (1 or absent
// automatic, else manual) and tilt sensitivity are read from the preference store at the moment of use. When a target
// car is set the receiver drives it for every frame it is enabled, with the car's own
// on-screen pedals still live underneath the values written here.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/packages/car-controller/driver_input.h"

namespace carcontroller {
class CarController;
}
namespace engine {
class Engine;
}  // namespace engine

namespace vehiclephysics {

struct InputHooks {
  std::function<bool()> tiltControl;     // tilt steers
  std::function<bool()> steerControl;    // the game's on-screen steering wheel steers
  std::function<float()> steeringWheel;  // that wheel's value, -1 .. 1
};

class StandardInput : public engine::Component {
  HW_COMPONENT(StandardInput)
 public:
  float forward = 0;    // 0 or 1
  float reverse = 0;    // 0 or 1
  float handbrake = 0;  // 0 or 1
  float steer = 0;      // -1, 0 or 1
  float tiltSensitivity = 2;  // steer per g of sideways tilt, times the stored sensitivity
  carcontroller::CarController* target = nullptr;  // driven every frame when set
  std::string transmissionKey = "transmission";
  std::string tiltSensitivityKey = "tiltsens";

  // The hooks every receiver of this engine reads; the game sets them as its controls start.
  static InputHooks& hooks(engine::Engine& engine);

  static constexpr int kAutomatic = 1;  // stored transmission value; also what absent reads
  bool automaticTransmission() const;   // stored transmission is 1 or absent
  // What the receiver asks of a vehicle now: the larger of each pedal written here and the
  // player's own controls (those of a target that takes player control), and the steering
  // of the chosen sources. Manual transmission:
  // reverse only brakes, the reverse gear is chosen explicitly (selectReverse); automatic:
  // reverse at a standstill backs up.
  carcontroller::DriverInput current() const;
  // right − left (the steer value, while neither tilt nor the wheel steers) + wheel + tilt.
  float steering() const;

  // Gear buttons for a manual transmission; nothing without a target.
  void selectDrive();
  void selectReverse();

  void update() override;
};

}  // namespace vehiclephysics
