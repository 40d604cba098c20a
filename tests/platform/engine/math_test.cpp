// Rotations: Euler angles in degrees (yaw last) and back, look rotations, interpolation.
#include <gtest/gtest.h>

#include "platform/engine/math.h"

namespace {

using engine::Quat;
using engine::Vec3;

void expectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(MathTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0},    {30, 45, 60},   {0, 90, 0},    {10, 200, 350},
                        {330, 0, 0},  {0, 359, 0},    {45, 180, 90}, {80, 10, 20}};
  for (Vec3 deg : cases) {
    SCOPED_TRACE(testing::Message() << deg.x << "," << deg.y << "," << deg.z);
    expectNear(Quat::euler(deg).eulerAngles(), deg, 2e-3f);
  }
  // Negative input comes back in [0, 360).
  expectNear(Quat::euler({0, -90, 0}).eulerAngles(), {0, 270, 0});
  // Straight down or up: only the rotation itself is defined, not the split between yaw
  // and roll; the angles must still give the same rotation back.
  for (Vec3 deg : {Vec3{90, 30, 0}, Vec3{90, 30, 40}, Vec3{270, 10, 250}, Vec3{90, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << deg.x << "," << deg.y << "," << deg.z);
    Quat q = Quat::euler(deg);
    EXPECT_LT(engine::angleBetween(Quat::euler(q.eulerAngles()), q), 0.1f);
  }
  EXPECT_LT(engine::angleBetween(Quat::euler(Quat::lookRotation({0, -1, 0}).eulerAngles()),
                                 Quat::lookRotation({0, -1, 0})),
            0.1f);
}

TEST(MathTest, RotationsTurnTheUsualWay) {
  // Yaw turns forward (+z) toward right (+x); pitch down tips forward toward -y.
  expectNear(Quat::euler({0, 90, 0}) * Vec3::forward(), {1, 0, 0});
  expectNear(Quat::euler({90, 0, 0}) * Vec3::forward(), {0, -1, 0});
  expectNear(Quat::euler({0, 0, 90}) * Vec3::right(), {0, 1, 0});
  expectNear(Quat::angleAxis(180, Vec3::up()) * Vec3{1, 2, 3}, {-1, 2, -3});
  Quat q = Quat::euler({20, 70, 5});
  expectNear(q.inverse() * (q * Vec3{1, 2, 3}), {1, 2, 3});
}

TEST(MathTest, LookRotationFacesItsDirection) {
  const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, -1, 0.001f}, {0, 1, 0}, {-3, 0, 4}};
  for (Vec3 d : dirs) {
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y << "," << d.z);
    expectNear(Quat::lookRotation(d) * Vec3::forward(), d.normalized());
  }
  EXPECT_EQ(Quat::lookRotation({0, 0, 0}), Quat::identity());
  EXPECT_NEAR(Quat::lookRotation({1, 0, 0}).eulerAngles().y, 90, 1e-3f);
}

TEST(MathTest, SlerpAndAngleBetween) {
  Quat a = Quat::identity();
  Quat b = Quat::euler({0, 90, 0});
  EXPECT_NEAR(engine::angleBetween(a, b), 90, 1e-3f);
  EXPECT_NEAR(engine::slerp(a, b, 0.5f).eulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(engine::angleBetween(engine::slerp(a, b, 2), b), 0, 0.05f) << "t is kept in 0..1";
  // The short way round, even when the quaternions have opposite signs.
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  EXPECT_NEAR(engine::slerp(a, negB, 0.5f).eulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(engine::angleBetween(b, negB), 0, 0.05f);
}

TEST(MathTest, ScalarHelpers) {
  EXPECT_EQ(engine::clamp01(-1), 0);
  EXPECT_EQ(engine::clamp01(2), 1);
  EXPECT_EQ(engine::moveTowards(0, 1, 0.3f), 0.3f);
  EXPECT_EQ(engine::moveTowards(1, 0, 5), 0);
  EXPECT_EQ(engine::moveTowards(0.95f, 1, 0.1f), 1);
}

}  // namespace
