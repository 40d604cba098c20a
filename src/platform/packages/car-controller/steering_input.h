// How the package turns its controls into one steering value: the right and left buttons,
// the on-screen wheel and the device's tilt, summed. Kept apart from the components so
// the arithmetic is tested on its own.
#pragma once

#include <string>

namespace engine {
class PrefStore;
}  // namespace engine

namespace carcontroller {

// The player's tilt sensitivity: the settings slider's range and the value a store without
// the key means (the settings panel has never been opened; it writes this default then).
inline constexpr float kTiltSensitivityMin = 0.0f;  // 0: tilting does not steer
inline constexpr float kTiltSensitivityMax = 3.0f;
inline constexpr float kTiltSensitivityDefault = 1.0f;

// The stored tilt sensitivity as it steers and as the slider shows it: one value for both,
// kept within the slider's range; the default while the key is absent.
float playerTiltSensitivity(const engine::PrefStore& prefs, const std::string& key);

// Tilt steering: sideways acceleration (g) × the package's gyro sensitivity × the player's
// tilt sensitivity; nothing while accelerometer steering is off.
float tiltInput(float accelerationX, bool accelerometerSteering, float gyroSensitivity,
                float playerTiltSensitivity);

// right − left + wheel + tilt. Not clamped: the vehicle limits it to ±1 when it turns it
// into a wheel angle, so two sources pulling the same way still end at full lock.
inline float steeringInput(float right, float left, float wheelValue, float tilt) {
  return right - left + wheelValue + tilt;
}

}  // namespace carcontroller
