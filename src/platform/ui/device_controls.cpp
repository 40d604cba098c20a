/*
 * Shapes raw stick travel and turns keys or a stick into one signed tilt; both keys together
 * cancel out.
 */
#include "platform/ui/device_controls.h"

#include <cmath>

namespace ui {

float applyDeadZone(float value, float deadZone) {
  float mag = std::fabs(value);
  if (!(mag > deadZone)) return 0;  // also catches NaN
  if (deadZone >= 1) return 0;
  // With a zone of 0.05, a value of 0.525 gives 0.475 / 0.95 = 0.5.
  float out = (mag - deadZone) / (1 - deadZone);
  if (out > 1) out = 1;
  return value < 0 ? -out : out;
}

float TiltEmulation::accelerationX() const {
  if (stickX != 0) return stickX * stickTilt;
  return (rightKey ? keyTilt : 0.0f) - (leftKey ? keyTilt : 0.0f);
}

}  // namespace ui
