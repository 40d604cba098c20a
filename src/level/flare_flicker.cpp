/*
 * Rescales its object every frame around the scale stored at start, using two summed sine waves
 * over a wrapped clock.
 */
#include "level/flare_flicker.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace level {

void FlareFlicker::describe(engine::Describer<FlareFlicker>& d) { d.field("strength", &FlareFlicker::strength); }
HW_REGISTER(FlareFlicker)

void FlareFlicker::start() { base_ = transform().localScale(); }

void FlareFlicker::update() {
  clock_ = std::fmod(clock_ + engine().time().deltaTime, 600.0f);
  // Two unrelated beats: never the same twice in a row.
  const float up = 1 + strength * (0.6f * std::sin(clock_ * 11) + 0.4f * std::sin(clock_ * 29 + 1));
  // Width moves against height by half as much: up 1.1 gives wide 0.95.
  const float wide = 1 - 0.5f * (up - 1);
  transform().setLocalScale({base_.x * wide, base_.y * up, base_.z * wide});
}

}  // namespace level
