#include "platform/packages/vehicle-physics/standard_input.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"

namespace vehiclephysics {

void StandardInput::describe(engine::Describer<StandardInput>& d) {
  d.field("forward", &StandardInput::forward)
      .field("reverse", &StandardInput::reverse)
      .field("handbrake", &StandardInput::handbrake)
      .field("steer", &StandardInput::steer)
      .field("tiltSensitivity", &StandardInput::tiltSensitivity)
      .field("target", &StandardInput::target)
      .field("transmissionKey", &StandardInput::transmissionKey);
}
HW_REGISTER(StandardInput)

InputHooks& StandardInput::hooks() {
  static InputHooks h;
  return h;
}

bool StandardInput::automaticTransmission() const { return prefs().getInt(transmissionKey) == 1; }

float StandardInput::steering() const {
  const InputHooks& h = hooks();
  if (h.tiltControl && h.tiltControl()) return engine().input().acceleration().x * tiltSensitivity;
  if (h.steerControl && h.steerControl()) return h.steeringWheel ? h.steeringWheel() : 0.0f;
  return steer;
}

carcontroller::DriverInput StandardInput::current() const {
  carcontroller::DriverInput in;
  in.throttle = std::clamp(forward, 0.0f, 1.0f);
  in.brake = std::clamp(reverse, 0.0f, 1.0f);
  in.handbrake = std::clamp(handbrake, 0.0f, 1.0f);
  in.steer = std::clamp(steering(), -1.0f, 1.0f);
  return in;
}

void StandardInput::update() {
  if (!target) return;
  // Manual: forward gears still change by themselves but reverse needs choosing, so the
  // reverse button never backs the vehicle up on its own.
  target->semiAutomaticGear = !automaticTransmission();
  target->setExternalInput(current());
}

}  // namespace vehiclephysics
