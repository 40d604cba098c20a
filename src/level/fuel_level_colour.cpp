/*
 * Recolours the slider's fill image in every late update from its normalised value, and keeps the
 * previous value so that a change restarts a glow towards white.
 */
#include "level/fuel_level_colour.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace level {

void FuelLevelColour::describe(engine::Describer<FuelLevelColour>& d) { d.field("bar", &FuelLevelColour::bar); }
HW_REGISTER(FuelLevelColour)

void FuelLevelColour::lateUpdate() {
  if (!bar || !bar->fillImage) return;
  const float v = bar->normalizedValue();
  // Real time: the gauge runs while the rest of the level may stand still.
  glow_ = v != last_ && last_ >= 0 ? 1.0f : std::max(0.0f, glow_ - 3 * engine().time().unscaledDeltaTime);
  // Starts at -1, so the first reading sets no glow.
  last_ = v;
  const engine::Color red{0.9f, 0.2f, 0.15f, 1}, amber{0.98f, 0.7f, 0.15f, 1}, green{0.2f, 0.85f, 0.35f, 1};
  auto mix = [](engine::Color a, engine::Color b, float t) {
    return engine::Color{engine::lerpf(a.r, b.r, t), engine::lerpf(a.g, b.g, t), engine::lerpf(a.b, b.b, t), 1};
  };
  // Both halves meet at amber: 0.25 is midway from red to amber, 0.75 midway from amber to green.
  engine::Color c = v < 0.5f ? mix(red, amber, v * 2) : mix(amber, green, (v - 0.5f) * 2);
  c = mix(c, {1, 1, 1, 1}, 0.25f * glow_);
  bar->fillImage->color = c;
}

}  // namespace level
