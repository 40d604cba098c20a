// What makes the truck predictable to drive: off the gas it slows to a stop in gear by
// engine braking, and above walking pace the lock narrows so that a full-lock turn asks
// a steady sideways acceleration of the tanker, never more.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/handling_figures.h"

namespace {

using packagestest::DrivingRange;

struct CoastCase {
  const char* name;
  float engineBrakeShare;
  bool stopsWithin8s;
};

TEST(TruckHandlingRules, CoastsToAStopInGearByEngineBraking) {
  const CoastCase cases[] = {
      {"engine braking", carcontroller::EngineSettings{}.engineBrakeShare, true},
      {"no engine braking: it rolls on", 0, false},
  };
  for (const CoastCase& c : cases) {
    DrivingRange r(
        [&](carcontroller::Truck& t) {
          t.car->engineSettings.engineBrakeShare = c.engineBrakeShare;
        },
        9000);
    ASSERT_TRUE(r.reach(30)) << c.name;
    bool braked = false;
    float seconds = r.timeToStop({}, [&] { braked = braked || r.car->appliedBrake() > 0; });
    EXPECT_EQ(seconds <= 8, c.stopsWithin8s) << c.name << ": " << seconds << " s";
    EXPECT_FALSE(braked) << c.name;
    if (c.stopsWithin8s) {
      EXPECT_FALSE(r.car->inReverse()) << c.name;
      EXPECT_GT(seconds, 3) << c.name << ": as if braked";
    }
  }
}

TEST(TruckHandlingRules, FullLockAsksAtMostTheCornerAcceleration) {
  for (float kmh : {8.0f, 20.0f, 30.0f, 45.0f, 60.0f}) {
    DrivingRange r({}, 9000);
    ASSERT_TRUE(r.reach(kmh));
    packagestest::HeadingTracker turned(r.heading());
    for (int i = 0; i < 100; ++i) r.cruise(kmh, 1);  // wheels turned in, turn under way
    float startTurn = turned.update(r.heading());
    float sumSpeed = 0, lowest = 1;
    constexpr int kSteps = 100;
    for (int i = 0; i < kSteps; ++i) {
      r.cruise(kmh, 1);
      sumSpeed += r.car->speed() / 3.6f;
      lowest = std::min(lowest, r.upright());
    }
    const float yawRate =
        (turned.update(r.heading()) - startTurn) / (kSteps * DrivingRange::kStep) / 57.2957795f;
    const float sideways = sumSpeed / kSteps * yawRate;  // m/s², v · ω
    const float limit = r.car->cornerAcceleration;
    EXPECT_GT(yawRate, 0) << kmh << " km/h: turns right";
    EXPECT_LT(sideways, limit * 1.1f) << kmh << " km/h";
    EXPECT_GT(lowest, 0.97f) << kmh << " km/h";
    if (kmh >= 20) {
      EXPECT_GT(sideways, limit * 0.8f) << kmh << " km/h: the lock it may use is used";
      EXPECT_LT(r.car->steerAngle(), r.car->maxSteerAngle) << kmh << " km/h";
    } else {
      EXPECT_NEAR(r.car->steerAngle(), r.car->maxSteerAngle, 0.1f) << kmh << " km/h: full lock";
    }
  }
}

}  // namespace
