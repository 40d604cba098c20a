#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/render/surface_look.h"

namespace render {

namespace {

std::uint32_t hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
std::uint32_t hash(std::uint32_t seed, int a, int b, int c = 0) {
  return hash(seed ^ hash(static_cast<std::uint32_t>(a) * 0x9e3779b1U ^ hash(static_cast<std::uint32_t>(b) + 0x85ebca6bU) ^
                          static_cast<std::uint32_t>(c) * 0xc2b2ae35U));
}
float unit(std::uint32_t h) { return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff); }

// Value noise on a lattice of `cells` per side that wraps, so the layer tiles.
float noise(std::uint32_t seed, float x, float y, int cells) {
  float fx = x * static_cast<float>(cells), fy = y * static_cast<float>(cells);
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  auto at = [&](int i, int j) { return unit(hash(seed, ((i % cells) + cells) % cells, ((j % cells) + cells) % cells)); };
  float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}
// Octaves from `cells` up, each twice as fine and half as strong; 0..1.
float fbm(std::uint32_t seed, float x, float y, int cells, int octaves) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += noise(seed + static_cast<std::uint32_t>(o) * 101, x, y, cells << o) * weight;
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

struct Texel {
  float r, g, b, a = 1;  // a: 1 tinted by the surface's colour, 0 its own colour
};
using Painter = std::function<Texel(std::uint32_t seed, float u, float v)>;

Texel grey(float l) { return {l, l, l, 1}; }
Texel own(float r, float g, float b) { return {r, g, b, 0}; }
float band(float x, float lo, float hi) { return x >= lo && x < hi ? 1.0f : 0.0f; }
float frac(float x) { return x - std::floor(x); }

Texel asphalt(std::uint32_t s, float u, float v) {
  float grain = fbm(s, u, v, 32, 3);
  float speck = unit(hash(s + 7, static_cast<int>(u * 512), static_cast<int>(v * 512))) > 0.93f ? 0.12f : 0;
  // Patches: a few darker repaired squares on a coarse grid.
  int pu = static_cast<int>(u * 4), pv = static_cast<int>(v * 4);
  float patch = unit(hash(s + 3, pu, pv)) > 0.8f && frac(u * 4) > 0.15f && frac(u * 4) < 0.85f &&
                        frac(v * 4) > 0.2f && frac(v * 4) < 0.7f
                    ? -0.12f
                    : 0;
  return grey(0.78f + (grain - 0.5f) * 0.28f + speck + patch);
}

Texel road(std::uint32_t s, float u, float v) {
  Texel t = asphalt(s, u, v);
  // Worn wheel tracks in each lane, a shade lighter and smoother.
  float wear = 0;
  for (float c : {0.17f, 0.35f, 0.65f, 0.83f}) wear += std::max(0.0f, 1 - std::fabs(u - c) / 0.045f);
  float l = t.r + wear * 0.07f * (0.6f + 0.4f * fbm(s + 5, u, v, 8, 2));
  // Edge lines near both kerbs: the paint's own colour, worn in places.
  float edge = band(u, 0.035f, 0.06f) + band(u, 0.94f, 0.965f);
  if (edge > 0 && fbm(s + 9, u, v, 64, 2) > 0.3f) return own(0.88f, 0.88f, 0.84f);
  return grey(l);
}

Texel kerb(std::uint32_t s, float u, float v) {
  // Two stones a repeat, the joint dark, the top edge lighter.
  float joint = band(frac(u * 2), 0, 0.03f);
  float stone = 0.85f + (unit(hash(s, static_cast<int>(u * 2), 0)) - 0.5f) * 0.12f;
  float grain = fbm(s + 1, u, v, 16, 2);
  return grey(joint > 0 ? 0.45f : stone + (grain - 0.5f) * 0.15f + (v > 0.8f ? 0.06f : 0));
}

Texel pavement(std::uint32_t s, float u, float v) {
  // Four by four slabs, alternate rows offset by half a slab.
  int row = static_cast<int>(v * 4);
  float su = u * 4 + (row % 2 ? 0.5f : 0);
  int col = static_cast<int>(std::floor(su));
  float ju = frac(su), jv = frac(v * 4);
  bool joint = ju < 0.03f || jv < 0.03f;
  float slab = 0.86f + (unit(hash(s, col & 3, row)) - 0.5f) * 0.14f;
  float grain = fbm(s + 2, u, v, 32, 2);
  return grey(joint ? 0.55f : slab + (grain - 0.5f) * 0.12f);
}

Texel grass(std::uint32_t s, float u, float v) {
  float clumps = fbm(s, u, v, 6, 3);
  float blades = unit(hash(s + 1, static_cast<int>(u * 256), static_cast<int>(v * 256)));
  float l = 0.72f + (clumps - 0.5f) * 0.45f + (blades - 0.5f) * 0.16f;
  // Drier patches lean yellow.
  float dry = std::max(0.0f, fbm(s + 4, u, v, 4, 2) - 0.6f) * 1.2f;
  return {l * (1 + dry * 0.4f), l, l * (1 - dry * 0.5f), 1};
}

Texel water(std::uint32_t s, float u, float v) {
  float w = fbm(s, u, v, 8, 3);
  float ripple = 0.5f + 0.5f * std::sin((u * 6 + w * 2.5f) * 6.2832f) * std::sin((v * 5 + w * 1.5f) * 6.2832f);
  return grey(0.8f + (w - 0.5f) * 0.25f + ripple * 0.1f);
}

Texel facade(std::uint32_t s, float u, float v) {
  // Four bays by four storeys; a window 1.6 m by 1.7 m in each 3 m by 3.2 m bay.
  float bu = frac(u * 4), bv = frac(v * 4);
  int bx = static_cast<int>(u * 4), by = static_cast<int>(v * 4);
  float wall = 0.88f + (fbm(s, u, v, 16, 2) - 0.5f) * 0.12f;
  float x0 = 0.233f, x1 = 0.767f, y0 = 0.3f, y1 = 0.83f;
  bool frame = bu > x0 - 0.04f && bu < x1 + 0.04f && bv > y0 - 0.05f && bv < y1 + 0.04f;
  bool glass = bu > x0 && bu < x1 && bv > y0 && bv < y1;
  if (glass) {
    std::uint32_t h = hash(s + 11, bx, by);
    bool lit = unit(h) > 0.72f;
    float mull = band(bu, 0.49f, 0.51f);
    if (mull > 0) return own(0.78f, 0.78f, 0.76f);
    if (lit) return own(1.0f, 0.86f, 0.55f);
    // Dark glass with the sky's light towards the top of the pane.
    float sky = (bv - y0) / (y1 - y0);
    return own(0.16f + sky * 0.14f, 0.22f + sky * 0.16f, 0.3f + sky * 0.2f);
  }
  if (frame) return own(0.82f, 0.82f, 0.8f);
  // A sill shadow under each window.
  if (bu > x0 && bu < x1 && bv > y0 - 0.1f && bv < y0 - 0.05f) return grey(wall * 0.75f);
  return grey(wall);
}

Texel roof(std::uint32_t s, float u, float v) {
  float gravel = unit(hash(s, static_cast<int>(u * 256), static_cast<int>(v * 256)));
  float blotch = fbm(s + 1, u, v, 8, 3);
  float seam = band(frac(u * 3), 0, 0.02f) * 0.2f;
  return grey(0.75f + (gravel - 0.5f) * 0.2f + (blotch - 0.5f) * 0.2f - seam);
}

Texel concrete(std::uint32_t s, float u, float v) {
  float n = fbm(s, u, v, 8, 4);
  bool joint = u < 0.01f || v < 0.01f;
  return grey(joint ? 0.6f : 0.82f + (n - 0.5f) * 0.18f);
}

Texel metal(std::uint32_t s, float u, float v) {
  float streak = fbm(s, u * 0.05f, v, 64, 2);
  return grey(0.82f + (streak - 0.5f) * 0.2f);
}

Texel foliage(std::uint32_t s, float u, float v) {
  float leaves = fbm(s, u, v, 12, 3);
  float hole = unit(hash(s + 2, static_cast<int>(u * 64), static_cast<int>(v * 64)));
  float l = 0.65f + (leaves - 0.5f) * 0.6f - (hole > 0.85f ? 0.2f : 0);
  return {l * 0.95f, l, l * 0.9f, 1};
}

Texel bark(std::uint32_t s, float u, float v) {
  float ridges = fbm(s, u, v * 0.2f, 16, 3);
  return grey(0.7f + (ridges - 0.5f) * 0.5f);
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

TextureLayers makeSurfaceTextures(std::uint32_t seed, int size) {
  const Painter painters[kTextureLayers] = {
      [](std::uint32_t, float, float) { return grey(1); },
      asphalt, road, kerb, pavement, grass, water, facade, roof, concrete, metal, foliage, bark};
  TextureLayers out;
  out.size = size;
  out.layers = kTextureLayers;
  out.rgba.resize(static_cast<std::size_t>(size) * size * 4 * kTextureLayers);
  auto paint = [&](int layer) {
    std::uint8_t* p = out.rgba.data() + static_cast<std::size_t>(layer) * size * size * 4;
    std::uint32_t s = hash(seed + static_cast<std::uint32_t>(layer) * 7919);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
        float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
        Texel t = painters[layer](s, u, v);
        *p++ = toByte(t.r);
        *p++ = toByte(t.g);
        *p++ = toByte(t.b);
        *p++ = toByte(t.a);
      }
  };
  // The layers are independent: a few threads make them side by side, each its own
  // layers, so the bytes never depend on the thread count.
  unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> threads;
  for (unsigned w = 1; w < workers; ++w)
    threads.emplace_back([&, w] {
      for (int l = static_cast<int>(w); l < kTextureLayers; l += static_cast<int>(workers)) paint(l);
    });
  for (int l = 0; l < kTextureLayers; l += static_cast<int>(workers)) paint(l);
  for (std::thread& t : threads) t.join();
  return out;
}

}  // namespace render
