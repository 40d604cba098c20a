// What a driver asks of the vehicle in one frame, whichever controls it came from.
#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace carcontroller {

struct DriverInput {
  float throttle = 0;   // 0..1 accelerator pedal
  float brake = 0;      // 0..1 brake pedal (reverses at a standstill in a fully automatic box)
  float handbrake = 0;  // 0..1
  float steer = 0;      // -1 full left .. 1 full right (larger sums are clamped by the car)
};

// The player's input for this frame, from the controller type in CarSettings: the keyboard,
// or the active on-screen mobile controls with tilt.
DriverInput readPlayerInput(engine::Engine& engine);

}  // namespace carcontroller
