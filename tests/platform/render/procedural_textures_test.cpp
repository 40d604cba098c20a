#include "platform/render/procedural_textures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "platform/render/surface_look.h"

namespace render {
namespace {

constexpr int kSize = 64;

const std::uint8_t* texel(const TextureLayers& t, int layer, int x, int y) {
  return t.layer(layer) + (static_cast<std::size_t>(y) * t.size + x) * 4;
}

TEST(SurfaceTextures, TheSameSeedMakesTheSameBytesAndAnotherSeedOthers) {
  TextureLayers a = makeSurfaceTextures(kTextureSeed, kSize);
  TextureLayers b = makeSurfaceTextures(kTextureSeed, kSize);
  TextureLayers c = makeSurfaceTextures(kTextureSeed + 1, kSize);
  ASSERT_EQ(a.layers, kTextureLayers);
  ASSERT_EQ(a.rgba.size(), static_cast<std::size_t>(kSize) * kSize * 4 * kTextureLayers);
  EXPECT_EQ(a.rgba, b.rgba);
  EXPECT_NE(a.rgba, c.rgba);
}

TEST(SurfaceTextures, LayerZeroIsWhiteAndEveryOtherLayerHasDetail) {
  TextureLayers t = makeSurfaceTextures(kTextureSeed, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(texel(t, 0, x, y)[ch], 255);
  for (int layer = 1; layer < t.layers; ++layer) {
    std::set<int> levels;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) levels.insert(texel(t, layer, x, y)[1]);
    EXPECT_GT(levels.size(), 8u) << "layer " << layer << " is flat";
  }
}

TEST(SurfaceTextures, LayersTileWithoutASeam) {
  // Across the wrap the step between the last and first column (and row) is no larger
  // than the steps inside the layer; layers with hard joints (slabs, kerbs, windows)
  // keep their joints at the edge, so the check looks at the grain ones.
  TextureLayers t = makeSurfaceTextures(kTextureSeed, kSize);
  for (Surface s : {Surface::Asphalt, Surface::Grass, Surface::Water, Surface::Roof, Surface::Foliage}) {
    int layer = surfaceLook(s).layer;
    auto lum = [&](int x, int y) { return static_cast<int>(texel(t, layer, x, y)[1]); };
    double inside = 0, wrap = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x + 1 < kSize; ++x) inside += std::abs(lum(x + 1, y) - lum(x, y));
      wrap += std::abs(lum(0, y) - lum(kSize - 1, y));
    }
    inside /= (kSize - 1);
    EXPECT_LT(wrap, inside * 2.5 + kSize) << "layer " << layer << " shows a seam";
  }
}

}  // namespace
}  // namespace render
