/*
 * Compares the car's mapped brake, handbrake and gear direction with two light objects every frame
 * and toggles one only on a change.
 */
#include "platform/packages/car-controller/car_lights.h"

#include "platform/packages/car-controller/car_controller.h"

namespace carcontroller {

void CarLights::describe(engine::Describer<CarLights>& d) {
  d.field("brakeLights", &CarLights::brakeLights)
      .field("reverseLights", &CarLights::reverseLights)
      .field("car", &CarLights::car);
}
HW_REGISTER(CarLights)

void CarLights::start() {
  if (!car) car = getComponent<CarController>();
}

void CarLights::lateUpdate() {
  if (!car) return;
  // In fully automatic reverse the throttle pedal is the mapped brake, so it lights these.
  bool braking = car->appliedBrake() > 0.05f || car->input().handbrake > 0.05f;
  if (brakeLights && brakeLights->activeSelf() != braking) brakeLights->setActive(braking);
  bool reversing = car->inReverse();
  if (reverseLights && reverseLights->activeSelf() != reversing) reverseLights->setActive(reversing);
}

}  // namespace carcontroller
