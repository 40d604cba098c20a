/*
 * Plain functions that fetch the player's stored tilt sensitivity within its limits and scale
 * sideways acceleration by it, keeping no state.
 */
#include "platform/packages/car-controller/steering_input.h"

#include <algorithm>

#include "platform/engine/prefs.h"

namespace carcontroller {

float playerTiltSensitivity(const engine::PrefStore& prefs, const std::string& key) {
  const std::optional<float> stored = prefs.finiteFloat(key);
  if (!stored) return kTiltSensitivityDefault;
  return std::clamp(*stored, kTiltSensitivityMin, kTiltSensitivityMax);
}

float tiltInput(float accelerationX, bool accelerometerSteering, float gyroSensitivity,
                float playerTiltSensitivity) {
  if (!accelerometerSteering) return 0;
  // For example, 0.25 g × 2 × 1.5 steers 0.75; the sign of the acceleration sets the direction.
  return accelerationX * gyroSensitivity * playerTiltSensitivity;
}

}  // namespace carcontroller
