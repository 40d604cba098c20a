#include "platform/render/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

using engine::Vec2;

using engine::kPi;

void quad(std::vector<Vec2>& out, float x0, float y0, float x1, float y1) {
  out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from the centre at this angle (radians, 0 = right, counter-clockwise)
// leaves the unit square.
Vec2 edgePoint(float angle) {
  float dx = std::cos(angle), dy = std::sin(angle);
  float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

std::vector<Vec2> radial(int origin, bool clockwise, float amount) {
  // Origin side: 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  float end = start + sweep;

  // The boundary points: the start, every corner passed on the way (corners sit at odd
  // multiples of 45 degrees), the end.
  float lo = std::min(start, end), hi = std::max(start, end);
  std::vector<float> corners;
  for (int k = -8; k <= 8; ++k) {
    float a = kPi / 4 + static_cast<float>(k) * kPi / 2;
    if (a > lo + 1e-5f && a < hi - 1e-5f) corners.push_back(a);
  }
  if (clockwise) std::reverse(corners.begin(), corners.end());
  std::vector<Vec2> rim{edgePoint(start)};
  for (float a : corners) rim.push_back(edgePoint(a));
  rim.push_back(edgePoint(end));

  std::vector<Vec2> out;
  Vec2 c{0.5f, 0.5f};
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) out.insert(out.end(), {c, rim[i], rim[i + 1]});
  return out;
}

}  // namespace

std::vector<Vec2> fillTriangles(ui::FillMethod method, int origin, bool clockwise, float amount) {
  amount = engine::clamp01(amount);
  std::vector<Vec2> out;
  if (amount <= 0) return out;
  switch (method) {
    case ui::FillMethod::Simple:
      quad(out, 0, 0, 1, 1);
      break;
    case ui::FillMethod::Horizontal:
      if (origin == 1) quad(out, 1 - amount, 0, 1, 1);
      else quad(out, 0, 0, amount, 1);
      break;
    case ui::FillMethod::Vertical:
      if (origin == 1) quad(out, 0, 1 - amount, 1, 1);
      else quad(out, 0, 0, 1, amount);
      break;
    case ui::FillMethod::Radial360:
      if (amount >= 1) quad(out, 0, 0, 1, 1);
      else out = radial(origin, clockwise, amount);
      break;
  }
  return out;
}

}  // namespace render
