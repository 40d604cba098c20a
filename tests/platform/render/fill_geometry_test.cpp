/*
 * Checks the triangles that fillTriangles returns for a partly filled image on the unit square, y
 * up. The points come as a flat list, three to a triangle, and small helpers reduce that list to a
 * signed area, a plain area or a yes or no for one point. Area alone cannot tell which side a fill
 * grows from, nor a triangle turned backwards, so separate tests compare the two areas and probe
 * single points.
 */
#include "platform/render/fill_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

using ui::FillMethod;
using engine::Vec2;

// Anticlockwise triangles add and clockwise ones subtract: (0,0), (1,0), (0,1) gives 0.5, and with
// the last two swapped -0.5. Writing the bound as i + 2 keeps an empty list from wrapping the
// unsigned size.
float signedArea(const std::vector<Vec2>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
    a += 0.5f * ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
  }
  return a;
}

float area(const std::vector<Vec2>& tris) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 p = tris[i], q = tris[i + 1], r = tris[i + 2];
    a += 0.5f * std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
  }
  return a;
}

// A point is inside when it does not lie on different sides of two edges, whichever way the
// triangle winds; a point on an edge counts as inside. For (0,0), (1,0), (0,1) the point (0.2,
// 0.2) gives 0.2, 0.6 and 0.2, while (1, 1) gives a negative second value among positive ones.
bool covers(const std::vector<Vec2>& tris, Vec2 p) {
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    Vec2 a = tris[i], b = tris[i + 1], c = tris[i + 2];
    auto side = [](Vec2 u, Vec2 v, Vec2 w) { return (v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y); };
    float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

TEST(Fill, VisibleAreaFollowsTheAmount) {
  // An eighth of a turn from the middle of a side covers a triangle with legs of 0.5, so 0.125 of
  // the square. Between eighths the share differs from the amount: a sixteenth covers about 0.052,
  // so such amounts do not belong in this table.
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
  };
  // On the unit square a radial sweep covers exactly its share at multiples of 1/8.
  const Case cases[] = {
      {FillMethod::Simple, 0, true, 0.3f, 1},  // simple images ignore the amount…
      {FillMethod::Simple, 0, true, 0, 0},     // …except that nothing shows at 0
      {FillMethod::Horizontal, 0, true, 0.25f, 0.25f},
      {FillMethod::Horizontal, 1, true, 0.6f, 0.6f},
      {FillMethod::Vertical, 0, true, 0.4f, 0.4f},
      {FillMethod::Horizontal, 0, true, 1.7f, 1},   // kept within 0..1
      {FillMethod::Vertical, 0, true, -0.2f, 0},
      {FillMethod::Radial360, 0, true, 0.125f, 0.125f},
      {FillMethod::Radial360, 0, true, 0.25f, 0.25f},
      {FillMethod::Radial360, 0, false, 0.375f, 0.375f},
      {FillMethod::Radial360, 2, true, 0.5f, 0.5f},
      {FillMethod::Radial360, 3, false, 0.625f, 0.625f},
      {FillMethod::Radial360, 1, true, 0.875f, 0.875f},
      {FillMethod::Radial360, 0, true, 1, 1},
      {FillMethod::Radial360, 0, true, 0, 0},
  };
  for (const auto& c : cases) {
    auto tris = fillTriangles(c.method, c.origin, c.clockwise, c.amount);
    // The helpers skip an incomplete last triangle, so a stray point would go unnoticed without
    // this.
    EXPECT_EQ(tris.size() % 3, 0u);
    EXPECT_NEAR(area(tris), c.area, 1e-4f)
        << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    // The square is convex, so corners within it keep the whole triangle within it.
    for (Vec2 p : tris) {
      EXPECT_GE(p.x, -1e-5f); EXPECT_LE(p.x, 1 + 1e-5f);
      EXPECT_GE(p.y, -1e-5f); EXPECT_LE(p.y, 1 + 1e-5f);
    }
  }
}

TEST(Fill, TrianglesAreNeverFolded) {
  // Overlapping or back-turned triangles would show as seams or double blending: every
  // triangle of a fill winds the same way, so the signed and plain areas agree.
  for (float amount : {0.1f, 0.3f, 0.45f, 0.7f, 0.95f}) {
    for (bool cw : {true, false}) {
      auto tris = fillTriangles(FillMethod::Radial360, 0, cw, amount);
      // The absolute value allows either winding for the whole fill. A single triangle of area 0.1
      // turned the other way would leave the signed sum 0.2 short of the plain one.
      EXPECT_NEAR(std::fabs(signedArea(tris)), area(tris), 1e-5f) << amount << " cw " << cw;
    }
  }
}

TEST(Fill, EachOriginStartsOnItsOwnSide) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    Vec2 shown;
    Vec2 hidden;
  };
  // Radial origins 0 to 3 are bottom, right, top and left. Each hidden point mirrors the shown one
  // across the middle, so a fill from the wrong side or in the wrong direction fails.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, {0.1f, 0.5f}, {0.9f, 0.5f}},
      {FillMethod::Horizontal, 1, true, {0.9f, 0.5f}, {0.1f, 0.5f}},
      {FillMethod::Vertical, 0, true, {0.5f, 0.1f}, {0.5f, 0.9f}},
      {FillMethod::Vertical, 1, true, {0.5f, 0.9f}, {0.5f, 0.1f}},
      // A quarter turn from the bottom: clockwise (y up) passes the left side first.
      {FillMethod::Radial360, 0, true, {0.2f, 0.3f}, {0.8f, 0.3f}},
      {FillMethod::Radial360, 0, false, {0.8f, 0.3f}, {0.2f, 0.3f}},
      {FillMethod::Radial360, 1, true, {0.7f, 0.2f}, {0.7f, 0.8f}},
      {FillMethod::Radial360, 2, true, {0.8f, 0.7f}, {0.2f, 0.7f}},
      {FillMethod::Radial360, 3, true, {0.3f, 0.8f}, {0.3f, 0.2f}},
  };
  for (const auto& c : cases) {
    auto tris = fillTriangles(c.method, c.origin, c.clockwise, 0.25f);
    EXPECT_TRUE(covers(tris, c.shown)) << "method " << int(c.method) << " origin " << c.origin;
    EXPECT_FALSE(covers(tris, c.hidden)) << "method " << int(c.method) << " origin " << c.origin;
  }
}

}  // namespace
}  // namespace render
