// How each surface is textured: its layer in the texture set (0: plain white) and the
// metres one repeat of its texture covers on the ground or a wall. Shared by the batcher
// (which works texture coordinates out once, at load) and the texture generator.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/surface.h"

namespace render {

struct SurfaceLook {
  int layer;            // in the texture array; 0 is white
  engine::Vec2 period;  // m per repeat across and up (Road: across is the road's width)
  float highlight;      // 0..1: strength of the sun's highlight
  float sharpness;      // 1..255: how tight the highlight is
  float reflection;     // 0..1: how much of the sky it shows at a glancing angle
};

const SurfaceLook& surfaceLook(Surface s);
inline constexpr int kTextureLayers = 13;

}  // namespace render
