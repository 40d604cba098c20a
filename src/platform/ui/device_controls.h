// Gamepad names the input router understands, the stick dead zone, and the desktop tilt
// emulation that turns keys or a stick into the device's sideways acceleration.
#pragma once

#include <cstdint>

namespace ui {

enum class PadButton : std::uint8_t {
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
  DpadUp, DpadDown, DpadLeft, DpadRight, Count,
  None = Count
};

// Sticks run -1..1 (x right, y down as the pad reports it); triggers 0..1.
enum class PadAxis : std::uint8_t {
  LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count,
  None = Count
};

constexpr float kStickDeadZone = 0.05f;  // fraction of full travel

// Zero inside the dead zone; outside it the travel is rescaled so the output starts at 0
// at the zone's edge and still reaches ±1 (no jump when leaving the zone). Clamped to ±1.
float applyDeadZone(float value, float deadZone = kStickDeadZone);

// Sideways acceleration (g) emulated on a desktop. Keys hold a fixed tilt; a stick outside
// its dead zone overrides the keys with a tilt proportional to its travel.
struct TiltEmulation {
  float keyTilt = 0.5f;    // g held by a tilt key
  float stickTilt = 1.0f;  // g at full stick travel

  bool leftKey = false;
  bool rightKey = false;
  float stickX = 0;  // after the dead zone

  float accelerationX() const;
};

}  // namespace ui
