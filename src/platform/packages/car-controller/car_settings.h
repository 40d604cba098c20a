// The car-controller package's shared settings: which controls drive the player vehicle,
// whether gears change by themselves, and how tilt steering is scaled. One instance per
// engine, reached through it; the game's controls set it at level start.
#pragma once

#include <string>

namespace engine {
class Engine;
}  // namespace engine

namespace carcontroller {

enum class ControllerType {
  Keyboard,  // arrow keys / WASD and space
  Mobile,    // the package's on-screen controls and the device's tilt
};

struct CarSettings {
  ControllerType controllerType = ControllerType::Keyboard;
  bool automaticGearSwitch = true;           // gears change by engine speed
  bool useAccelerometerForSteering = false;  // tilt steers (mobile controls)
  bool useSteeringWheelForSteering = false;  // the on-screen wheel steers (mobile controls)
  float gyroSensitivity = 2.0f;              // steering per g of sideways tilt
  // Preference key of the player's tilt sensitivity, read on every frame of tilt steering.
  std::string tiltSensitivityKey = "tiltsens";

  // The settings of the package running on this engine.
  static CarSettings& of(engine::Engine& engine);
};

}  // namespace carcontroller
