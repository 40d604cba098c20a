/*
 * Checks the arithmetic that places viewports in pixels, orders cameras by depth and scales
 * pointer positions from window units to drawable pixels. Each test feeds literal inputs to a free
 * function and compares the result, so the tests share no state and can run in any order.
 * Rectangles have their origin at the bottom left, in the normalised input and in the pixel result
 * alike.
 */
#include "platform/render/view_math.h"

#include <gtest/gtest.h>

namespace render {
namespace {

struct ViewportCase {
  const char* what;
  ui::Rect normalized;
  PixelRect expected;
};

// Edges are cut, not shifted: x 0.9 with width 0.5 starts at pixel 1152 and would end at 1792, so
// it stops at 1280 and keeps 128.
TEST(Viewport, NormalisedRectanglesBecomePixelsCutToTheScreen) {
  const ViewportCase cases[] = {
      {"full screen", {0, 0, 1, 1}, {0, 0, 1280, 720}},
      {"mini-map in the top-right corner", {0.75f, 0.7f, 0.25f, 0.3f}, {960, 504, 320, 216}},
      {"left half", {0, 0, 0.5f, 1}, {0, 0, 640, 720}},
      {"hangs over the right edge", {0.9f, 0, 0.5f, 1}, {1152, 0, 128, 720}},
      {"hangs below the bottom", {0, -0.5f, 1, 1}, {0, 0, 1280, 360}},
      {"entirely off screen", {1.2f, 0, 0.5f, 1}, {1280, 0, 0, 720}},
      {"zero size", {0.5f, 0.5f, 0, 0}, {640, 360, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(viewportPixels(c.normalized, 1280, 720), c.expected) << c.what;
  }
  // One zero dimension is enough to be empty: this rectangle keeps its full height of 720 but has
  // width 0.
  EXPECT_TRUE(viewportPixels({1.2f, 0, 0.5f, 1}, 1280, 720).empty());
}

TEST(Viewport, AdjacentRectanglesShareTheirEdgeWithoutGapOrOverlap) {
  // Rounding each edge (not each size) keeps split screens seamless at odd widths.
  PixelRect left = viewportPixels({0, 0, 1.0f / 3, 1}, 1001, 500);
  // The shared edge is 1001 / 3 = 333.67, which rounds to 334 for both, so the widths are 334 and
  // 667.
  PixelRect right = viewportPixels({1.0f / 3, 0, 2.0f / 3, 1}, 1001, 500);
  EXPECT_EQ(left.x + left.w, right.x);
  EXPECT_EQ(right.x + right.w, 1001);
}

// The result lists indices into the depths. For {2, -1, 2, 0, -1} the two -1 cameras come first as
// 1 and 4, then 3, then the equal 2s as 0 and 2.
TEST(CameraOrder, LowerDepthFirstAndTiesKeepCreationOrder) {
  struct Case {
    std::vector<float> depths;
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      {{}, {}},
      {{0}, {0}},
      {{1, 0}, {1, 0}},
      {{0, 0, 0}, {0, 1, 2}},
      {{2, -1, 2, 0, -1}, {1, 4, 3, 0, 2}},
  };
  for (const auto& c : cases) EXPECT_EQ(cameraDrawOrder(c.depths), c.order);
}

// Each axis is multiplied by drawable size over window size, so 100 in a 640 wide window becomes
// 200 of 1280. A window of size 0 has no such ratio, hence the pass-through case.
TEST(PointerPosition, WindowUnitsScaleToDrawablePixels) {
  struct Case {
    float wx, wy;
    int ww, wh, dw, dh;
    engine::Vec2 expected;
  };
  const Case cases[] = {
      {0, 0, 1280, 720, 1280, 720, {0, 0}},
      {1280, 720, 1280, 720, 1280, 720, {1280, 720}},
      {100, 20, 1280, 720, 1280, 720, {100, 20}},
      {100, 20, 640, 360, 1280, 720, {200, 40}},  // high-dpi: two pixels a unit
      {5, 7, 0, 0, 1280, 720, {5, 7}},            // minimised window: passed through
  };
  for (const auto& c : cases) {
    engine::Vec2 p = windowToPixels(c.wx, c.wy, c.ww, c.wh, c.dw, c.dh);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
}

}  // namespace
}  // namespace render
