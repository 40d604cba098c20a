// Lane geometry: points along a loop every step with the way it runs, capped in number on a
// loop of any size; the gap to a loop's centre line and to an obstacle's turned footprint.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "traffic/lane_geometry.h"

namespace {

using engine::Vec2;
using traffic::gapToFootprint;
using traffic::gapToLoop;
using traffic::pointsAlong;

TEST(LaneGeometryTest, PointsAlongALoopEveryStepAndNeverTooMany) {
  struct Case {
    const char* name;
    std::vector<Vec2> loop;
    float step;
    std::size_t count;
  };
  const Case cases[] = {
      {"a 40 m square, every metre", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 1, 40},
      {"there and back", {{0, 0}, {0, 10}}, 2.5f, 8},
      {"one point", {{0, 0}}, 1, 0},
      {"a loop round the planet: capped", {{0, 0}, {4e7f, 0}}, 0.5f, 20000},
      {"a loop of infinite length", {{0, 0}, {INFINITY, 0}}, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto points = pointsAlong(c.loop, c.step);
    EXPECT_EQ(points.size(), c.count);
  }
  const auto square = pointsAlong(cases[0].loop, 1);
  EXPECT_FLOAT_EQ(square[12].at.x, 2);  // 10 m up the first leg, 2 m along the second
  EXPECT_FLOAT_EQ(square[12].at.y, 10);
  EXPECT_FLOAT_EQ(square[12].dir.x, 1);
}

TEST(LaneGeometryTest, GapsToALoopAndToATurnedFootprint) {
  const std::vector<Vec2> square{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const auto inside = gapToLoop({3, 5}, square);
  EXPECT_FLOAT_EQ(inside.distance, 3);
  EXPECT_FLOAT_EQ(inside.dir.y, 1);  // the first leg runs north
  EXPECT_TRUE(std::isinf(gapToLoop({0, 0}, {{1, 1}}).distance));
  // A 2 x 6 m box turned 90 degrees: 6 m along x, 2 m along z.
  EXPECT_FLOAT_EQ(gapToFootprint({0, 0}, {0, 0}, 90, {1, 3}), 0);
  EXPECT_FLOAT_EQ(gapToFootprint({5, 0}, {0, 0}, 90, {1, 3}), 2);
  EXPECT_FLOAT_EQ(gapToFootprint({0, 4}, {0, 0}, 90, {1, 3}), 3);
}

}  // namespace
