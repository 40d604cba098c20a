// SmoothFollow1: settling behind and above a still target, the short way round, the target
// cycle on CamBtn, and doing nothing without a target.
#include "level/smooth_follow1.h"

#include "level/hud_world.h"

namespace leveltest {
namespace {

using level::SmoothFollow1;

// make() puts the camera at height 40, well away from every pose the tests expect, so a camera
// that never moves fails. It leaves the target unset; each test assigns one when it needs it.
class SmoothFollowTest : public HudWorld {
 protected:
  SmoothFollow1* make() {
    engine::GameObject* cam = object("FollowCam");
    cam->transform().setPosition({0, 40, -40});
    return cam->addComponent<SmoothFollow1>();
  }
};

struct SettleCase {
  const char* name;
  engine::Vec3 at;
  float heading;   // degrees about the vertical axis
  engine::Vec3 expected;  // where the camera settles with distance 15 and height 5
};

class SmoothFollowSettles : public SmoothFollowTest, public ::testing::WithParamInterface<SettleCase> {};

// The camera only approaches its place, since each frame closes a share of the gap that is left.
// Hence the 15 seconds of running before the reading and the 0.05 tolerance.
TEST_P(SmoothFollowSettles, FifteenBehindTheHeadingAndFiveAbove) {
  const SettleCase& c = GetParam();
  engine::GameObject* target = object("Target");
  target->transform().setPosition(c.at);
  target->transform().setEulerAngles({0, c.heading, 0});
  SmoothFollow1* f = make();
  f->target = target;
  run(15);
  const engine::Vec3 p = f->transform().position();
  EXPECT_NEAR(p.x, c.expected.x, 0.05);
  EXPECT_NEAR(p.y, c.expected.y, 0.05);
  EXPECT_NEAR(p.z, c.expected.z, 0.05);
  // It looks at the target.
  const engine::Vec3 toTarget = (c.at - p).normalized();
  EXPECT_NEAR(dot(f->transform().forward(), toTarget), 1, 1e-4);
}

// The expected point is the target minus 15 x (sin heading, 0, cos heading), plus 5 in height. For
// 315 degrees the sine is -0.7071 and the cosine 0.7071, giving x 10.6066 and z -10.6066. The
// raised case shows that both offsets are relative to the target: 2 + 5 = 7 and 5 + 15 = 20.
INSTANTIATE_TEST_SUITE_P(
    Headings, SmoothFollowSettles,
    ::testing::Values(SettleCase{"north", {0, 0, 0}, 0, {0, 5, -15}},
                      SettleCase{"east", {0, 0, 0}, 90, {-15, 5, 0}},
                      SettleCase{"south_raised", {5, 2, 5}, 180, {5, 7, 20}},
                      SettleCase{"north_west", {0, 0, 0}, 315, {10.6066f, 5, -10.6066f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is not wrapped into one turn: 350 to 10 by half is 360, not 0. From 170 to -170 the
// short way is +20, so half of it gives 180.
TEST(SmoothFollowAngles, LerpAngleGoesTheShortWayAndKeepsTheShareWithinOne) {
  struct Case {
    float from, to, share, expected;
  } cases[] = {
      {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45},
      {0, 90, 2.0f, 90},    {0, 90, -1.0f, 0},  {170, -170, 0.5f, 180},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(level::lerpAngle(c.from, c.to, c.share), c.expected, 1e-3)
        << c.from << " -> " << c.to << " by " << c.share;
}

TEST_F(SmoothFollowTest, DampsHeightByItsRatePerSecond) {
  engine::GameObject* target = object("Target");
  SmoothFollow1* f = make();
  f->target = target;
  frames(1);
  // One frame closes heightDamping x dt of the height gap: 40 -> 5 by 3 x 0.02.
  EXPECT_NEAR(f->transform().position().y, 40 + (5 - 40) * 0.06f, 1e-3);
}

// CamBtn() only raises the flag; the next frame changes the target and lowers it. The fourth press
// checks that the cycle goes on after wrapping from c to a.
TEST_F(SmoothFollowTest, CamBtnCyclesSecondThirdFirst) {
  SmoothFollow1* f = make();
  engine::GameObject* a = object("A");
  engine::GameObject* b = object("B");
  engine::GameObject* c = object("C");
  f->cameraSwitchView = {a, b, c};
  f->target = a;
  engine::GameObject* expected[] = {b, c, a, b};
  for (engine::GameObject* next : expected) {
    f->CamBtn();
    EXPECT_TRUE(f->cameraSwitch);
    frames(1);
    EXPECT_FALSE(f->cameraSwitch);
    EXPECT_EQ(f->target, next);
  }
}

// A filled list does not supply a first target.
TEST_F(SmoothFollowTest, NothingMovesWithoutATarget) {
  SmoothFollow1* f = make();
  f->CamBtn();
  f->cameraSwitchView = {object("A")};
  frames(10);
  EXPECT_EQ(f->transform().position(), engine::Vec3(0, 40, -40));
  EXPECT_TRUE(f->cameraSwitch) << "the request waits for a target";
}

TEST_F(SmoothFollowTest, SwitchWithAnEmptyListKeepsTheTarget) {
  engine::GameObject* target = object("Target");
  SmoothFollow1* f = make();
  f->target = target;
  f->CamBtn();
  frames(1);
  EXPECT_EQ(f->target, target);
  EXPECT_FALSE(f->cameraSwitch);
}

}  // namespace
}  // namespace leveltest
