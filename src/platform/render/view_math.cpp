/*
 * Pure functions with no shared state: each result depends on its arguments alone, so they can be
 * called in any order.
 */
#include "platform/render/view_math.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace render {

PixelRect viewportPixels(const ui::Rect& r, int screenW, int screenH) {
  float x0 = engine::clamp01(r.x), y0 = engine::clamp01(r.y);
  float x1 = engine::clamp01(r.x + r.w), y1 = engine::clamp01(r.y + r.h);
  PixelRect p;
  // Both edges are rounded and the size is their difference, so neighbouring rectangles meet
  // without a gap or overlap. On a screen 5 wide, 0..0.5 gives x 0, w 3 and 0.5..1 gives x 3, w 2.
  p.x = static_cast<int>(std::lround(x0 * static_cast<float>(screenW)));
  p.y = static_cast<int>(std::lround(y0 * static_cast<float>(screenH)));
  p.w = static_cast<int>(std::lround(x1 * static_cast<float>(screenW))) - p.x;
  p.h = static_cast<int>(std::lround(y1 * static_cast<float>(screenH))) - p.y;
  // A negative r.w or r.h puts the far edge before the near one; such a rectangle becomes empty.
  if (p.w < 0) p.w = 0;
  if (p.h < 0) p.h = 0;
  return p;
}

std::vector<std::size_t> cameraDrawOrder(const std::vector<float>& depths) {
  std::vector<std::size_t> order(depths.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return depths[a] < depths[b]; });
  return order;
}

engine::Vec2 windowToPixels(float wx, float wy, int windowW, int windowH, int drawW, int drawH) {
  // Guards the divisions below against a zero size.
  if (windowW <= 0 || windowH <= 0) return {wx, wy};
  float sx = static_cast<float>(drawW) / static_cast<float>(windowW);
  float sy = static_cast<float>(drawH) / static_cast<float>(windowH);
  return {wx * sx, wy * sy};
}

}  // namespace render
