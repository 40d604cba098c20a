// Colours the models share, so that glass, rubber and steel read alike on every model.
#pragma once

#include "platform/engine/math.h"

namespace models {

inline constexpr engine::Color kGlass{0.16f, 0.22f, 0.3f, 1};
inline constexpr engine::Color kRubber{0.09f, 0.09f, 0.1f, 1};
inline constexpr engine::Color kSteel{0.74f, 0.76f, 0.79f, 1};
inline constexpr engine::Color kChrome{0.88f, 0.9f, 0.93f, 1};
inline constexpr engine::Color kDarkMetal{0.2f, 0.21f, 0.23f, 1};
inline constexpr engine::Color kPlastic{0.13f, 0.13f, 0.14f, 1};
inline constexpr engine::Color kLensRed{0.45f, 0.06f, 0.05f, 1};
inline constexpr engine::Color kLensAmber{0.6f, 0.36f, 0.06f, 1};
inline constexpr engine::Color kLensClear{0.85f, 0.86f, 0.8f, 1};
// Lit lamps, drawn unlit so that they glow.
inline constexpr engine::Color kGlowRed{1, 0.1f, 0.06f, 1};
inline constexpr engine::Color kGlowAmber{1, 0.64f, 0.08f, 1};
inline constexpr engine::Color kGlowWhite{1, 1, 0.94f, 1};

// A colour darker or lighter by `f` (1 keeps it).
inline engine::Color shade(engine::Color c, float f) {
  auto ch = [f](float v) { return v * f > 1 ? 1.0f : v * f; };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

}  // namespace models
