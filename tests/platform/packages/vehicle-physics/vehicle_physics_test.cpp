// The second vehicle package on a driven tanker: the body-pause switch holds and releases
// the body, the engine sound follows the engine and stops when switched off, and the
// standard input picks its steering from the game's flags and drives its target car.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/packages/vehicle-physics/body_pause.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/packages/vehicle-physics/vehicle_sound.h"
#include "platform/packages/vehicle_fixture.h"

namespace {

using carcontroller::DriverInput;
using vehiclephysics::BodyPause;
using vehiclephysics::InputHooks;
using vehiclephysics::StandardInput;

// Adds nothing to the vehicle fixture; the tests spawn the truck themselves, so they can put the
// pause component on it.
class BodyPauseTest : public packagestest::VehicleTest {};

TEST_F(BodyPauseTest, HoldsTheMovingBodyStillThenReleasesIt) {
  spawn();
  auto* pause = truck.object->addComponent<BodyPause>();
  // 150 steps of full gas are 3 s of driving. The speed is asserted first, because holding a truck
  // that hardly moves would prove nothing.
  drive(150, {1, 0, 0, 0});
  ASSERT_GT(car->speed(), 15);
  pause->setPaused(true);
  EXPECT_TRUE(pause->paused());
  // Two steps let the hold take effect before the position is noted, so the tolerance below covers
  // only drift during the hold.
  drive(2, {1, 0, 0, 0});
  engine::Vec3 held = position();
  drive(60, {1, 0, 0, 0.5f});  // throttle and steering change nothing while held
  EXPECT_TRUE(packagestest::near3(position(), held, 0.05f));
  EXPECT_LT(truck.body->velocity.length(), 0.05f);
  pause->setPaused(false);
  EXPECT_FALSE(truck.body->freezePositionX);
  EXPECT_FALSE(truck.body->freezeRotationY);
  // The freeze flags alone don't show that the truck can drive again, so it has to gain more than
  // 3 m along +z as well.
  drive(100, {1, 0, 0, 0});
  EXPECT_GT(position().z, held.z + 3);
}

TEST_F(BodyPauseTest, ReleaseRestoresTheFreezesItFound) {
  spawn();
  auto* pause = truck.object->addComponent<BodyPause>();
  // Set before the pause, so that releasing has something to put back. A release that simply
  // cleared every freeze would fail on this flag.
  truck.body->freezeRotationX = true;
  pause->setPaused(true);
  pause->setPaused(true);  // a second "on" must not save the paused state
  EXPECT_TRUE(truck.body->freezePositionY);
  pause->setPaused(false);
  EXPECT_TRUE(truck.body->freezeRotationX);
  // These two were off before the pause, so they must be off again, while the rotation freeze set
  // above stays on.
  EXPECT_FALSE(truck.body->freezePositionY);
  EXPECT_FALSE(truck.body->freezeRotationZ);
  pause->setPaused(false);  // off when not paused changes nothing
  EXPECT_TRUE(truck.body->freezeRotationX);
}

// Builds its truck here instead of calling spawn(), because the engine clip must be in the
// definition before buildTruck runs and spawn() takes no clips. The members truck and car are
// still filled in, so drive() works as usual.
class VehicleSoundTest : public packagestest::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    carcontroller::TruckDef def;
    def.clips.engine = audio::AudioClip::make("test-engine", 1);
    def.triggerVolume = false;
    truck = carcontroller::buildTruck(*scene, def);
    car = truck.car;
    car->canControl = false;
    sound = truck.object->addComponent<vehiclephysics::VehicleSound>();
    // Looked up by name, independently of the sound component, so a test can check that the
    // component found the same source.
    engineSource = truck.audioSources->findChild("Engine Sound")->getComponent<audio::AudioSource>();
  }
  vehiclephysics::VehicleSound* sound = nullptr;
  audio::AudioSource* engineSource = nullptr;
};

TEST_F(VehicleSoundTest, EngineSoundFollowsTheRevsAndStopsWhenSwitchedOff) {
  drive(10, {0, 0, 0, 0});
  EXPECT_EQ(sound->engineSource, engineSource);  // found under "All Audio Sources"
  EXPECT_TRUE(engineSource->isPlaying());
  EXPECT_TRUE(engineSource->loop);
  // The pitch after ten steps without a pedal is the baseline that the pitch under full gas is
  // compared with.
  float idle = engineSource->pitch;
  drive(100, {1, 0, 0, 0});
  EXPECT_GT(engineSource->pitch, idle + 0.1f);
  EXPECT_GT(engineSource->volume, sound->idleVolume);
  sound->setEnabled(false);
  EXPECT_FALSE(engineSource->isPlaying());
  // Full gas after switching off shows that later frames don't start the sound again.
  drive(10, {1, 0, 0, 0});
  EXPECT_FALSE(engineSource->isPlaying());
}

TEST_F(VehicleSoundTest, TheLoadLayerRisesWithTheRevsAndKeepsTheLowLayersPitch) {
  // A truck of its own with both layers.
  carcontroller::TruckDef def;
  def.clips.engine = audio::AudioClip::make("test-low", 1);
  def.clips.engineHigh = audio::AudioClip::make("test-high", 1);
  def.triggerVolume = false;
  // A place of its own, since SetUp has already put a truck in this scene.
  def.position = {20, 0, 0};
  carcontroller::Truck two = carcontroller::buildTruck(*scene, def);
  two.car->canControl = false;
  auto* layered = two.object->addComponent<vehiclephysics::VehicleSound>();
  // drive() feeds only the fixture's car, so this does the same for the second truck: the input is
  // set anew before each frame.
  auto run = [&](int n, carcontroller::DriverInput in) {
    for (int i = 0; i < n; ++i) {
      two.car->setExternalInput(in);
      frames();
    }
  };
  run(10, {});
  // An assert rather than an expect, because the pointer is dereferenced below.
  ASSERT_NE(layered->highSource, nullptr);
  auto* low = layered->engineSource;
  auto* high = layered->highSource;
  EXPECT_TRUE(low->isPlaying());
  EXPECT_TRUE(high->isPlaying());
  EXPECT_GT(low->volume, 4 * high->volume) << "at idle the rumble leads";
  // The load layer is judged by its share of the low layer's volume, so both growing louder
  // together would not pass. The check above keeps the idle share under 0.25; a share of 0.2, for
  // example, must then rise above 0.4.
  float idleShare = high->volume / low->volume, idlePitch = high->pitch;
  run(100, {1, 0, 0, 0});
  EXPECT_GT(high->volume / low->volume, 2 * idleShare);
  EXPECT_GT(high->pitch, idlePitch + 0.1f);
  EXPECT_FLOAT_EQ(high->pitch, low->pitch);
  layered->setEnabled(false);
  EXPECT_FALSE(high->isPlaying());
}

TEST_F(VehicleSoundTest, HidingTheAudioChildSilencesItAndShowingItResumes) {
  drive(5, {0, 0, 0, 0});
  ASSERT_TRUE(engineSource->isPlaying());
  // Only the child holding the sources is hidden. The sound component sits on the truck's own
  // object and stays enabled, so it must bring the sound back by itself once the child is shown.
  truck.audioSources->setActive(false);
  drive(5, {0, 0, 0, 0});
  EXPECT_FALSE(engineSource->isPlaying());
  truck.audioSources->setActive(true);
  drive(2, {0, 0, 0, 0});
  EXPECT_TRUE(engineSource->isPlaying());
}

// ---- Standard input ------------------------------------------------------------------

class StandardInputTest : public packagestest::PackageTest {
 protected:
  // No truck and no target car: these tests read current() directly and need only the component
  // and the engine's input and preferences.
  void SetUp() override {
    PackageTest::SetUp();
    input = engine.createObject("Receiver")->addComponent<StandardInput>();
  }
  StandardInput* input = nullptr;
};

// One row of the steering table: which of the two game flags are on, the steer value written to
// the component, and the steer that current() must return.
struct SourceCase {
  const char* name;
  bool tilt, wheel;
  float steer;     // written by the buttons, or by the steering keys under tilt
  float expected;  // tilt at 0.2 g × 2 × "tiltsens" 0.5, wheel at -0.6
};

class SteeringSource : public StandardInputTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SteeringSource, FollowsTheGameFlags) {
  const SourceCase& c = GetParam();
  // The hooks capture these two locals by reference, so they may be called only while this test
  // body runs.
  bool tilt = c.tilt, wheel = c.wheel;
  StandardInput::hooks(engine).tiltControl = [&] { return tilt; };
  StandardInput::hooks(engine).steerControl = [&] { return wheel; };
  StandardInput::hooks(engine).steeringWheel = [] { return -0.6f; };
  engine.input().setAcceleration({0.2f, 0, 0});
  engine.prefs().setFloat("tiltsens", 0.5f);
  input->steer = c.steer;
  EXPECT_FLOAT_EQ(input->current().steer, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SteeringSource,
                         ::testing::Values(SourceCase{"buttons", false, false, 1, 1},
                                           SourceCase{"tilt", true, false, 0, 0.2f},
                                           SourceCase{"tilt and the steering keys add up", true, false, -1, -0.8f},
                                           SourceCase{"tilt, keys past full lock", true, false, 1, 1},
                                           SourceCase{"steering wheel, written steer ignored", false, true, 1, -0.6f},
                                           SourceCase{"tilt and wheel add up", true, true, 1, -0.4f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(StandardInputTest, TiltFollowsTheStoredSensitivity) {
  StandardInput::hooks(engine).tiltControl = [] { return true; };
  engine.input().setAcceleration({0.25f, 0, 0});
  engine.prefs().setFloat("tiltsens", 1.0f);
  // 0.25 g × 2 × sensitivity 1 is 0.5. At sensitivity 3 the same tilt would give 1.5, so the last
  // check sees the limit of 1.
  EXPECT_FLOAT_EQ(input->current().steer, 0.5f);
  engine.prefs().setFloat("tiltsens", 0.0f);  // read at the moment of use
  EXPECT_FLOAT_EQ(input->current().steer, 0.0f);
  engine.prefs().setFloat("tiltsens", 3.0f);  // past full lock
  EXPECT_FLOAT_EQ(input->current().steer, 1.0f);
}

TEST_F(StandardInputTest, UnsetHooksMeanButtons) {
  input->steer = -1;
  EXPECT_EQ(input->current().steer, -1);
  StandardInput::hooks(engine).steerControl = [] { return true; };  // wheel steering, no wheel
  // The written -1 is dropped as soon as wheel steering is on, even with no wheel hook to replace
  // it, so the result is straight ahead.
  EXPECT_EQ(input->current().steer, 0);
}

TEST_F(StandardInputTest, PedalsAndTheStoredTransmission) {
  // The forward button becomes the throttle and the reverse button the brake; whether the brake
  // can also back the truck up depends on the transmission.
  input->forward = 1;
  input->reverse = 0;
  input->handbrake = 1;
  DriverInput in = input->current();
  EXPECT_EQ(in.throttle, 1);
  EXPECT_EQ(in.brake, 0);
  EXPECT_EQ(in.handbrake, 1);
  EXPECT_TRUE(input->automaticTransmission());  // absent reads as the settings default
  // A stored 1 means automatic and 2 means manual.
  engine.prefs().setInt("transmission", 1);
  EXPECT_TRUE(input->automaticTransmission());
  engine.prefs().setInt("transmission", 2);
  EXPECT_FALSE(input->automaticTransmission());
}

class StandardInputDrive : public packagestest::VehicleTest {};

// Steps with frames() and never with drive(), which would write its own input to the car; here the
// component alone feeds it. The stages build on each other: each starts from the speed and gear
// the last one left.
TEST_F(StandardInputDrive, DrivesItsTargetCar) {
  spawn();
  auto* receiver = truck.object->addComponent<StandardInput>();
  receiver->target = car;
  engine.prefs().setInt("transmission", 1);
  receiver->forward = 1;
  receiver->steer = 1;
  frames(150);
  EXPECT_GT(car->speed(), 15);
  // Steering to the right is a positive heading, clockwise seen from above.
  EXPECT_GT(heading(), 10);
  EXPECT_FALSE(car->semiAutomaticGear);
  // Manual: the reverse button brakes to a stop but never backs the truck up.
  engine.prefs().setInt("transmission", 2);
  receiver->forward = 0;
  receiver->steer = 0;
  receiver->reverse = 1;
  frames(200);
  EXPECT_TRUE(car->semiAutomaticGear);
  EXPECT_FALSE(car->inReverse());
  EXPECT_LT(std::fabs(car->speed()), 1);
  // The gear box's R backs it up on the accelerator; D goes forward again.
  receiver->reverse = 0;
  receiver->selectReverse();
  // In R the accelerator drives backwards, and speed is signed, so it has to fall below -2 km/h.
  receiver->forward = 1;
  frames(120);
  EXPECT_TRUE(car->inReverse());
  EXPECT_LT(car->speed(), -2);
  receiver->forward = 0;
  // The reverse button is still only the brake in R. It stops the backward roll before D is
  // selected, so the checks below see a standing truck.
  receiver->reverse = 1;
  frames(200);
  receiver->reverse = 0;
  receiver->selectDrive();
  frames(60);
  EXPECT_FALSE(car->inReverse());
  EXPECT_LT(std::fabs(car->speed()), 1);
  // Disabled, it no longer feeds the car: the truck holds still.
  receiver->setEnabled(false);
  frames(20);
  EXPECT_LT(std::fabs(car->speed()), 1);
}

}  // namespace
