#include "platform/packages/vehicle-physics/standard_input.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/steering_input.h"

namespace vehiclephysics {

void StandardInput::describe(engine::Describer<StandardInput>& d) {
  d.field("forward", &StandardInput::forward)
      .field("reverse", &StandardInput::reverse)
      .field("handbrake", &StandardInput::handbrake)
      .field("steer", &StandardInput::steer)
      .field("tiltSensitivity", &StandardInput::tiltSensitivity)
      .field("target", &StandardInput::target)
      .field("transmissionKey", &StandardInput::transmissionKey)
      .field("tiltSensitivityKey", &StandardInput::tiltSensitivityKey)
      .operation("selectDrive", &StandardInput::selectDrive)
      .operation("selectReverse", &StandardInput::selectReverse);
}
HW_REGISTER(StandardInput)

InputHooks& StandardInput::hooks(engine::Engine& engine) { return engine.state<InputHooks>(); }

bool StandardInput::automaticTransmission() const {
  return prefs().getInt(transmissionKey, kAutomatic) == kAutomatic;
}

float StandardInput::steering() const {
  const InputHooks& h = hooks(engine());
  const bool tilt = h.tiltControl && h.tiltControl();
  const bool wheel = h.steerControl && h.steerControl();
  // The written steer (the left and right buttons, or the steering keys under tilt) counts
  // unless the wheel steers: its own keys turn the wheel instead.
  const float buttons = wheel ? 0.0f : steer;
  const float wheelValue = wheel && h.steeringWheel ? h.steeringWheel() : 0.0f;
  const float tiltValue = carcontroller::tiltInput(engine().input().acceleration().x, tilt, tiltSensitivity,
                                                   carcontroller::playerTiltSensitivity(prefs(), tiltSensitivityKey));
  return carcontroller::steeringInput(std::max(buttons, 0.0f), std::max(-buttons, 0.0f), wheelValue, tiltValue);
}

carcontroller::DriverInput StandardInput::current() const {
  // The accelerator, for one, is the car's own pedal: the game's buttons never write it.
  // A car that takes no player control gets only what was written here.
  const carcontroller::DriverInput player =
      target && target->canControl ? carcontroller::readPlayerInput(engine()) : carcontroller::DriverInput{};
  carcontroller::DriverInput in;
  in.throttle = std::clamp(std::max(forward, player.throttle), 0.0f, 1.0f);
  in.brake = std::clamp(std::max(reverse, player.brake), 0.0f, 1.0f);
  in.handbrake = std::clamp(std::max(handbrake, player.handbrake), 0.0f, 1.0f);
  in.steer = std::clamp(steering(), -1.0f, 1.0f);
  return in;
}

void StandardInput::selectDrive() {
  if (target) target->selectDrive();
}

void StandardInput::selectReverse() {
  if (target) target->selectReverse();
}

void StandardInput::update() {
  if (!target) return;
  // Manual: forward gears still change by themselves but reverse needs choosing, so the
  // reverse button never backs the vehicle up on its own.
  target->semiAutomaticGear = !automaticTransmission();
  target->setExternalInput(current());
}

}  // namespace vehiclephysics
