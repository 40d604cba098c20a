// How the package turns its controls into one steering value: the right and left buttons,
// the on-screen wheel and the device's tilt, summed. Kept apart from the components so
// the arithmetic is tested on its own.
#pragma once

namespace carcontroller {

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
