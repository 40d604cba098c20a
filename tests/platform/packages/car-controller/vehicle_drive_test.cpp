// The tanker on Bullet's raycast vehicle: it settles on its wheels, accelerates through
// the gears, brakes to a stop and holds, reverses, stays upright through a full-lock turn,
// climbs a slope and holds on it with the brake.
#include <gtest/gtest.h>

#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/vehicle_fixture.h"

namespace {

using carcontroller::DriverInput;

class VehicleDrive : public packagestest::VehicleTest {};

constexpr DriverInput kGas{1, 0, 0, 0};
constexpr DriverInput kNone{0, 0, 0, 0};

TEST_F(VehicleDrive, SettlesOnItsWheelsAndStaysPut) {
  spawn();
  float lowest = drive(50, kNone);
  EXPECT_TRUE(car->ready());
  EXPECT_EQ(car->wheelsOnGround(), 6);
  EXPECT_GT(lowest, 0.99f);
  EXPECT_NEAR(position().y, 0, 0.15f);  // wheels on the road, not sunk or floating
  EXPECT_LT(std::fabs(car->speed()), 0.2f);
  EXPECT_TRUE(packagestest::near3(position(), {0, position().y, 0}, 0.1f));
}

TEST_F(VehicleDrive, AcceleratesForwardThroughTheGears) {
  spawn();
  drive(20, kNone);
  float lowest = drive(250, kGas);  // 5 s
  EXPECT_GT(car->speed(), 30);
  EXPECT_LT(car->speed(), car->maxSpeed + 1);
  EXPECT_GT(position().z, 20);        // along its nose
  EXPECT_LT(std::fabs(position().x), 0.5f);  // straight
  EXPECT_GE(car->currentGear(), 3);
  EXPECT_GT(lowest, 0.97f);
}

TEST_F(VehicleDrive, RespectsTheTopSpeed) {
  spawn();
  car->maxSpeed = 25;
  drive(300, kGas);
  EXPECT_NEAR(car->speed(), 25, 2.5f);
}

TEST_F(VehicleDrive, BrakesToAStopAndHolds) {
  spawn();
  drive(200, kGas);
  float from = car->speed();
  ASSERT_GT(from, 25);
  int steps = brakeToStop(300);
  // 7.5 m/s² from about 30 km/h: a little over a second; allow for tyre slip.
  EXPECT_LT(steps, 120) << "from " << from << " km/h";
  engine::Vec3 stopped = position();
  drive(50, kNone);
  EXPECT_LT((position() - stopped).length(), 0.3f);
}

TEST_F(VehicleDrive, BrakeHeldAtAStandstillBacksUp) {
  spawn();
  drive(20, kNone);
  drive(150, {0, 1, 0, 0});
  EXPECT_TRUE(car->inReverse());
  EXPECT_LT(car->speed(), -5);
  EXPECT_GE(car->speed(), -car->maxReverseSpeed - 1);
  EXPECT_LT(position().z, -3);
  // The throttle now brakes, then drives forward again once stopped.
  drive(150, kGas);
  EXPECT_FALSE(car->inReverse());
  EXPECT_GT(car->speed(), 0);
}

TEST_F(VehicleDrive, SemiAutomaticBacksUpOnlyInTheChosenReverse) {
  spawn();
  car->semiAutomaticGear = true;
  drive(100, {0, 1, 0, 0});  // the brake held at a standstill only holds
  EXPECT_FALSE(car->inReverse());
  EXPECT_LT(std::fabs(car->speed()), 1);
  car->selectReverse();
  drive(150, kGas);  // the throttle drives whichever way the box is set
  EXPECT_TRUE(car->inReverse());
  EXPECT_LT(car->speed(), -5);
}

TEST_F(VehicleDrive, ManualBoxKeepsItsGear) {
  spawn();
  carcontroller::CarSettings::of(engine).automaticGearSwitch = false;
  drive(300, kGas);
  EXPECT_EQ(car->currentGear(), 1);  // held at the limiter in first
  EXPECT_GT(car->engineRpm(), car->gearbox.shiftUpRpm);
  float firstGearTop = car->speed();
  car->gearShiftUp();
  drive(200, kGas);
  EXPECT_EQ(car->currentGear(), 2);
  EXPECT_GT(car->speed(), firstGearTop + 5);
}

TEST_F(VehicleDrive, HandbrakeStopsTheTruck) {
  spawn();
  drive(150, kGas);
  ASSERT_GT(car->speed(), 20);
  drive(200, {0, 0, 1, 0});
  EXPECT_LT(std::fabs(car->speed()), 1);
}

struct TurnCase {
  const char* name;
  float steer;
  float gasSteps;
};

class VehicleTurn : public packagestest::VehicleTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(VehicleTurn, StaysUprightThroughAFullLockTurn) {
  const TurnCase& c = GetParam();
  spawn();
  drive(static_cast<int>(c.gasSteps), kGas);
  float entry = car->speed();
  float lowest = drive(200, {1, 0, 0, c.steer});  // 4 s at full lock with the throttle held
  EXPECT_GT(lowest, 0.93f) << c.name << " entered at " << entry << " km/h";
  EXPECT_EQ(car->wheelsOnGround(), 6) << c.name;
  // Positive steer turns right: clockwise seen from above.
  float turned = heading();
  if (c.steer > 0) {
    EXPECT_GT(turned, 40) << c.name;
  } else {
    EXPECT_LT(turned, -40) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleTurn,
                         ::testing::Values(TurnCase{"right from town speed", 1, 150},
                                           TurnCase{"left from town speed", -1, 150},
                                           TurnCase{"right from a fast run", 1, 300}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(VehicleDrive, SwervesAtSpeedWithoutTipping) {
  spawn();
  drive(400, kGas);
  ASSERT_GT(car->speed(), 50);
  float lowest = 1;
  for (int swerve = 0; swerve < 4; ++swerve)
    lowest = std::min(lowest, drive(50, {1, 0, 0, swerve % 2 ? -1.0f : 1.0f}));
  EXPECT_GT(lowest, 0.93f);
  drive(25, kNone);
  EXPECT_EQ(car->wheelsOnGround(), 6);
}

TEST_F(VehicleDrive, SteeringLockNarrowsWithSpeed) {
  spawn();
  drive(20, {0, 0, 0, 1});
  float standing = car->steerAngle();
  EXPECT_NEAR(standing, car->maxSteerAngle, 0.5f);
  drive(350, kGas);
  drive(40, {1, 0, 0, 1});
  EXPECT_LT(car->steerAngle(), standing * 0.75f);
}

TEST_F(VehicleDrive, ClimbsASlopeAndHoldsOnItWithTheBrake) {
  addRamp(10, 8);
  spawn();
  drive(20, kNone);
  float lowest = drive(300, kGas);
  engine::Vec3 up = position();
  EXPECT_GT(up.z, 25);
  EXPECT_GT(up.y, 2.5f);  // well up the ramp
  EXPECT_GT(car->speed(), 10);
  EXPECT_GT(lowest, 0.95f);
  brakeToStop(200);
  engine::Vec3 held = position();
  drive(100, {0, 0, 1, 0});  // handbrake and standstill hold, as the game's brake button does
  EXPECT_LT((position() - held).length(), 0.3f);
}

TEST_F(VehicleDrive, HoldsOnASlopeWithNothingHeld) {
  addRamp(10, -10);
  spawn({0, 1.85f, 0});  // on the ramp, facing up it
  truck.object->transform().setEulerAngles({-10, 0, 0});
  drive(100, kNone);
  EXPECT_EQ(car->wheelsOnGround(), 6);
  engine::Vec3 start = position();
  // At a standstill the brakes hold the truck: it must not creep away.
  drive(100, kNone);
  EXPECT_LT((position() - start).length(), 0.3f);
}

TEST_F(VehicleDrive, DrivesAgainAfterBeingHiddenAndMoved) {
  spawn();
  drive(50, kGas);
  truck.object->setActive(false);
  EXPECT_FALSE(car->ready());
  // Moved while hidden, the way a start point is taken, then shown again.
  truck.object->transform().setPosition({50, 0.05f, 50});
  truck.object->transform().setEulerAngles({0, 90, 0});
  car->stopNow();  // what it was doing before is dropped, as a placement does
  truck.object->setActive(true);
  drive(30, kNone);
  EXPECT_EQ(car->wheelsOnGround(), 6);
  EXPECT_NEAR(position().y, 0, 0.15f);  // the wheels kept their places on the body
  drive(100, kGas);
  EXPECT_GT(position().x, 55);  // along its new heading
  EXPECT_NEAR(position().z, 50, 0.5f);
}

TEST_F(VehicleDrive, StopNowDropsAllMotion) {
  spawn();
  drive(150, kGas);
  car->stopNow();
  EXPECT_EQ(car->currentGear(), 1);
  drive(1, kNone);
  EXPECT_LT(std::fabs(car->speed()), 1);
}

TEST_F(VehicleDrive, KinematicBodyIsLeftAlone) {
  spawn();
  drive(30, kNone);
  truck.body->isKinematic = true;
  engine::Vec3 at = position();
  drive(50, kGas);
  EXPECT_TRUE(packagestest::near3(position(), at, 0.01f));
  for (float v : {position().x, position().y, position().z}) EXPECT_TRUE(std::isfinite(v));
  truck.body->isKinematic = false;
  drive(100, kGas);
  EXPECT_GT(position().z, at.z + 2);
}

}  // namespace

namespace {

// One short run in an engine of its own: pull away, then a long right-hand bend.
engine::Vec3 scriptedRun() {
  engine::Engine engine;
  engine.newEmptyScene();
  physics::install(engine);
  engine::GameObject* ground = engine.createObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  ground->addComponent<physics::BoxCollider>()->size = {600, 1, 600};
  carcontroller::TruckDef def;
  def.triggerVolume = false;
  carcontroller::Truck t = carcontroller::buildTruck(*engine.activeScene(), def);
  t.car->canControl = false;
  for (int i = 0; i < 200; ++i) {
    t.car->setExternalInput({1, 0, 0, i < 100 ? 0.0f : 0.6f});
    engine.step(0.02f);
  }
  return t.object->transform().position();
}

TEST(VehicleDeterminism, SameInputsGiveTheSameRun) {
  engine::Vec3 a = scriptedRun();
  engine::Vec3 b = scriptedRun();
  EXPECT_GT(a.z, 10);  // it did drive
  EXPECT_EQ(a, b);
}

}  // namespace
