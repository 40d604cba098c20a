// The engine curve and the gearbox rules: automatic changes by engine speed, manual only
// on request, the automatic box's change of direction at a standstill, and pedal mapping.
#include <gtest/gtest.h>

#include "platform/packages/car-controller/drivetrain.h"

namespace {

using carcontroller::EngineSettings;
using carcontroller::Gearbox;
using carcontroller::GearboxSettings;

// The third argument is the throttle, and torque scales with it in a straight line: 0 gives none
// and 0.5 gives half of maxTorque at the peak speed. The expected values come from the settings'
// own fields, so new defaults keep the test valid as long as the curve keeps its shape.
TEST(EngineTorque, CurvePeaksAndCutsAtTheLimiter) {
  EngineSettings e;
  float idle = carcontroller::engineTorque(e, e.idleRpm, 1);
  float peak = carcontroller::engineTorque(e, e.peakTorqueRpm, 1);
  // One rpm under the limiter the engine must still pull, while 10 rpm over it the torque is
  // exactly zero, so the cut belongs at maxRpm and not before it.
  float high = carcontroller::engineTorque(e, e.maxRpm - 1, 1);
  EXPECT_FLOAT_EQ(peak, e.maxTorque);
  EXPECT_LT(idle, peak);
  EXPECT_LT(high, peak);
  EXPECT_GT(high, 0);
  EXPECT_EQ(carcontroller::engineTorque(e, e.maxRpm + 10, 1), 0);
  EXPECT_EQ(carcontroller::engineTorque(e, e.peakTorqueRpm, 0), 0);
  EXPECT_FLOAT_EQ(carcontroller::engineTorque(e, e.peakTorqueRpm, 0.5f), e.maxTorque * 0.5f);
}

// Engine speed is wheel speed times total ratio, held between idleRpm and maxRpm: 100 * 16 = 1600
// passes through, while 1000 * 16 = 16000 ends at maxRpm. The 1600 cases need default limits that
// lie on either side of it.
TEST(EngineRpm, FollowsTheWheelsButNeverBelowIdleOrAboveTheLimiter) {
  EngineSettings e;
  EXPECT_FLOAT_EQ(carcontroller::engineRpmFromWheels(e, 0, 16, 0), e.idleRpm);
  EXPECT_FLOAT_EQ(carcontroller::engineRpmFromWheels(e, 100, 16, 0), 1600);
  // Wheel speed and ratio are both negative in reverse, so their product is positive again.
  EXPECT_FLOAT_EQ(carcontroller::engineRpmFromWheels(e, -100, -16, 0), 1600);  // reversing
  EXPECT_FLOAT_EQ(carcontroller::engineRpmFromWheels(e, 1000, 16, 0), e.maxRpm);
  // With the wheels standing still, full throttle alone must lift the engine above idle, which
  // lets it pull away.
  EXPECT_GT(carcontroller::engineRpmFromWheels(e, 0, 16, 1), e.idleRpm);  // clutch slips
}

// Runs the box for a number of 0.02 s steps at a fixed engine speed and road speed.
void run(Gearbox& g, const GearboxSettings& s, float rpm, float speed, float throttle, float brake,
         bool automatic, bool semi, int steps = 50) {
  // The default 50 steps make 1 s, which has to outlast both the shift time and the reverse delay
  // for callers that expect a finished change.
  for (int i = 0; i < steps; ++i) g.update(s, rpm, speed, throttle, brake, automatic, semi, 0.02f);
}

// Gears count from 0, so startGear 0 is first gear. The rpm values are absolute and rely on the
// default shift limits: 1600 must lie between them, 2300 above and 900 below.
struct ShiftCase {
  const char* name;
  bool automatic;
  bool semiAutomatic;
  float rpm;
  float throttle;
  int startGear;
  int expectedGear;
};

class GearSwitching : public ::testing::TestWithParam<ShiftCase> {};

// The suite runs under the prefix "Cases/", so it doesn't clash with the plain GearSwitching tests
// below.
TEST_P(GearSwitching, ByEngineSpeedOnlyWhenAutomatic) {
  const ShiftCase& c = GetParam();
  GearboxSettings s;
  Gearbox g;
  // Each request moves the gear index at once, even while an earlier change is still running, so
  // no update is needed between them.
  for (int i = 0; i < c.startGear; ++i) g.shiftUp(s);
  // The box is manual here because an automatic one would change down at 0 rpm and spoil the
  // starting gear.
  run(g, s, 0, 5, 0, 0, false, false);  // let the manual changes settle
  ASSERT_EQ(g.gear(), c.startGear);
  // One change at most within a shift time plus a step.
  int steps = static_cast<int>(s.shiftTime / 0.02f) + 2;
  run(g, s, c.rpm, 10, c.throttle, 0, c.automatic, c.semiAutomatic, steps);
  EXPECT_EQ(g.gear(), c.expectedGear) << c.name;
  EXPECT_FALSE(g.inReverse());
}

// Test names may hold only letters, digits and underscores, so they are built from the index, and
// the readable name appears in the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, GearSwitching,
    ::testing::Values(
        ShiftCase{"automatic up above the shift-up speed", true, false, 2300, 1, 0, 1},
        ShiftCase{"semi-automatic up too", true, true, 2300, 1, 2, 3},
        ShiftCase{"automatic holds between the limits", true, false, 1600, 1, 2, 2},
        ShiftCase{"automatic does not change up off the throttle", true, false, 2300, 0, 1, 1},
        ShiftCase{"automatic down below the shift-down speed", true, false, 900, 0, 3, 2},
        ShiftCase{"automatic stays in top gear", true, false, 2400, 1, 5, 5},
        ShiftCase{"manual never changes up by itself", false, false, 2400, 1, 0, 0},
        ShiftCase{"manual never changes down by itself", false, false, 700, 0, 3, 3}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The engine speed stays at 2300 even after a change, so the box always has a reason to change up
// until it runs out of gears. Recording every new gear exposes a skipped gear or a drop back,
// which a check of the last gear alone would miss.
TEST(GearSwitching, AutomaticClimbsThroughTheGearsOneAtATime) {
  GearboxSettings s;
  Gearbox g;
  std::vector<int> seen{g.gear()};
  for (int i = 0; i < 400; ++i) {
    g.update(s, 2300, 10, 1, 0, true, false, 0.02f);
    if (g.gear() != seen.back()) seen.push_back(g.gear());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(GearSwitching, ManualChangesOnRequestAndReverseBelowFirst) {
  GearboxSettings s;
  Gearbox g;
  g.shiftUp(s);
  EXPECT_EQ(g.gear(), 1);
  EXPECT_TRUE(g.changing());
  EXPECT_EQ(g.totalRatio(s), 0);  // no drive while the gear changes
  run(g, s, 1500, 5, 1, 0, false, false);
  EXPECT_FALSE(g.changing());
  EXPECT_FLOAT_EQ(g.totalRatio(s), s.ratios[1] * s.finalDrive);
  // From gear 1 the first request reaches gear 0 and the second goes below it into reverse.
  g.shiftDown(s);
  g.shiftDown(s);
  EXPECT_TRUE(g.inReverse());
  EXPECT_EQ(g.displayGear(), -1);
  run(g, s, 1000, 0, 0, 0, false, false);
  // The ratio is negative in reverse, which turns the drive backwards without a separate sign
  // elsewhere.
  EXPECT_FLOAT_EQ(g.totalRatio(s), -s.reverseRatio * s.finalDrive);
  g.shiftUp(s);
  EXPECT_FALSE(g.inReverse());
  EXPECT_EQ(g.displayGear(), 1);
  // Ten requests are more than there are gears, so the extra ones must be ignored and leave the
  // last valid index into ratios.
  for (int i = 0; i < 10; ++i) g.shiftUp(s);
  EXPECT_EQ(g.gear(), static_cast<int>(s.ratios.size()) - 1);  // no gear past the top
}

struct DirectionCase {
  const char* name;
  bool semiAutomatic;
  float speed;  // m/s along the nose
  float throttle, brake;
  bool startInReverse;
  bool expectReverse;
};

class DirectionChange : public ::testing::TestWithParam<DirectionCase> {};

// A direction change needs a fully automatic box, a standstill and the pedal for the other
// direction. At -4 m/s the throttle leaves reverse engaged, since the truck is still rolling
// backwards.
TEST_P(DirectionChange, AtAStandstillInTheFullyAutomaticBoxOnly) {
  const DirectionCase& c = GetParam();
  GearboxSettings s;
  Gearbox g;
  if (c.startInReverse) g.selectReverse(s);
  run(g, s, 700, c.speed, c.throttle, c.brake, true, c.semiAutomatic);
  EXPECT_EQ(g.inReverse(), c.expectReverse) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectionChange,
    ::testing::Values(DirectionCase{"brake held at a standstill reverses", false, 0, 0, 1, false, true},
                      DirectionCase{"brake while rolling only brakes", false, 5, 0, 1, false, false},
                      DirectionCase{"throttle at a standstill drives forward again", false, 0, 1, 0, true, false},
                      DirectionCase{"throttle while reversing fast only brakes", false, -4, 1, 0, true, true},
                      DirectionCase{"semi-automatic never reverses by itself", true, 0, 0, 1, false, false},
                      DirectionCase{"semi-automatic stays in reverse", true, 0, 1, 0, true, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The delay counts only unbroken holding. The two holds of delaySteps - 2 steps would together
// pass the delay, so the second EXPECT_FALSE fails if letting go doesn't clear the timer.
TEST(DirectionChange, WaitsForThePedalToBeHeldAtAStandstill) {
  GearboxSettings s;
  Gearbox g;
  // Adding 0.5 rounds to the nearest step, so a quotient such as 14.9999 gives 15 rather than 14.
  int delaySteps = static_cast<int>(s.reverseDelay / 0.02f + 0.5f);
  run(g, s, 700, 0, 0, 1, true, false, delaySteps - 2);
  EXPECT_FALSE(g.inReverse());
  run(g, s, 700, 0, 0, 0, true, false, 1);  // let go: the wait starts again
  run(g, s, 700, 0, 0, 1, true, false, delaySteps - 2);
  EXPECT_FALSE(g.inReverse());
  // Three more steps bring the second hold to delaySteps + 1, one step past the delay to allow for
  // rounding.
  run(g, s, 700, 0, 0, 1, true, false, 3);
  EXPECT_TRUE(g.inReverse());
}

TEST(Pedals, SwapInFullyAutomaticReverseOnly) {
  GearboxSettings s;
  Gearbox g;
  auto p = g.pedals(1, 0.25f, true, false);
  EXPECT_EQ(p.drive, 1);
  EXPECT_EQ(p.brake, 0.25f);
  // The swap follows the selected direction at once; no update has to run first.
  g.selectReverse(s);
  p = g.pedals(0.5f, 1, true, false);
  EXPECT_EQ(p.drive, 1);  // the brake pedal drives backwards
  EXPECT_EQ(p.brake, 0.5f);
  p = g.pedals(0.5f, 1, true, true);  // semi-automatic: pedals keep their meaning
  EXPECT_EQ(p.drive, 0.5f);
  EXPECT_EQ(p.brake, 1);
  // The box is still in reverse here, but a manual box doesn't swap: 2 becomes a drive of 1 and -1
  // becomes a brake of 0.
  p = g.pedals(2, -1, false, false);  // out-of-range pedals are clamped
  EXPECT_EQ(p.drive, 1);
  EXPECT_EQ(p.brake, 0);
}

}  // namespace
