#include "platform/packages/car-controller/steering_input.h"

namespace carcontroller {

float tiltInput(float accelerationX, bool accelerometerSteering, float gyroSensitivity,
                float playerTiltSensitivity) {
  if (!accelerometerSteering) return 0;
  return accelerationX * gyroSensitivity * playerTiltSensitivity;
}

}  // namespace carcontroller
