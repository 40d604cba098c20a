// The surfaces' textures, made at start-up from a seed (the same seed gives the same
// bytes on every machine: integer hashing only, no library random numbers). Each layer
// tiles seamlessly. RGB multiplies the surface's colour where alpha is 1; where alpha is
// 0 the RGB is the colour itself (road paint, window glass and lit windows keep their
// own colour on any wall).
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

struct TextureLayers {
  int size = 0;    // texels per side
  int layers = 0;  // layer 0 is plain white
  std::vector<std::uint8_t> rgba;  // layer after layer, rows bottom first
  const std::uint8_t* layer(int i) const { return rgba.data() + static_cast<std::size_t>(i) * size * size * 4; }
};

inline constexpr std::uint32_t kTextureSeed = 20270103;

// Every layer of surface_look.h's table, `size` texels a side (a power of two, 16 or more).
TextureLayers makeSurfaceTextures(std::uint32_t seed, int size);

}  // namespace render
