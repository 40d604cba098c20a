// What a drawn surface is made of. The renderer picks its texture (made at start-up, tiled
// in the object's own metres so windows line up with a building's corner), its shine and
// whether it glows from the surface alone; the colour given with it tints the texture.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>

namespace render {

enum class Surface : std::uint8_t {
  Plain,     // flat colour, matte: everything not told otherwise
  Asphalt,   // worn asphalt with patches (junctions, forecourts, yards)
  Road,      // a road's top: lane wear and edge lines across its shorter side
  Kerb,      // kerb stones
  Pavement,  // paving slabs
  Grass,
  Water,     // a moving sheen; give the colour an alpha below 1 to see the bed through it
  Facade,    // a wall with a grid of windows (3 m bays, 3.2 m storeys), some lit
  Roof,      // roofing felt and gravel
  Concrete,
  Metal,     // brushed, with a highlight
  Glass,     // dark, reflects the sky
  Paint,     // glossy car paint
  Rubber,    // tyres: near black, no shine
  Foliage,   // leaves
  Bark,
  Lamp,      // glows in its colour: no light, shade or shadow falls on it
  Snow,
};
inline constexpr int kSurfaceCount = static_cast<int>(Surface::Snow) + 1;

}  // namespace render
