// The tanker's own lights and sounds: brake and reverse lights follow the pedals and the
// gear; the air-brake hiss plays once when a held brake is let go and once as the truck
// comes to rest on it; the reverse beeper loops while backing up; the tyres squeal at full
// lock at speed.
#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/packages/car-controller/car_audio.h"
#include "platform/packages/car-controller/car_lights.h"
#include "platform/packages/vehicle_fixture.h"

namespace {

class CarAudioTest : public packagestest::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    audio::installAudio(engine, true);
    carcontroller::TruckDef def;
    def.clips.brakeRelease = audio::AudioClip::make("test-hiss", 0.5f);
    def.clips.reverseBeep = audio::AudioClip::make("test-beep", 0.5f);
    def.clips.skid = audio::AudioClip::make("test-squeal", 0.5f);
    def.clips.stopHiss = audio::AudioClip::make("test-stop", 0.5f);
    def.triggerVolume = false;
    truck = carcontroller::buildTruck(*scene, def);
    car = truck.car;
    car->canControl = false;
  }
  int played(const char* clip) { return audio::AudioSystem::of(engine).count(clip); }
};

TEST_F(CarAudioTest, HissOnceWhenAHeldBrakeIsLetGoAndBeepWhileReversing) {
  drive(100, {1, 0, 0, 0});
  drive(5, {0, 1, 0, 0});  // a tap: too short to hiss
  drive(5, {0, 0, 0, 0});
  EXPECT_EQ(played("test-hiss"), 0);
  drive(30, {0, 1, 0, 0});
  EXPECT_EQ(played("test-hiss"), 0);  // not while it is held
  drive(5, {0, 0, 0, 0});
  EXPECT_EQ(played("test-hiss"), 1);
  EXPECT_EQ(played("test-beep"), 0);
  brakeToStop(200);
  drive(100, {0, 1, 0, 0});  // backing up on the brake pedal
  ASSERT_TRUE(car->inReverse());
  EXPECT_TRUE(truck.audio->reverseBeep->isPlaying());
  EXPECT_EQ(played("test-beep"), 1);  // one looping start, not one per frame
  drive(100, {1, 0, 0, 0});  // forward again
  EXPECT_FALSE(truck.audio->reverseBeep->isPlaying());
}

TEST_F(CarAudioTest, AirHissesOnceAsItComesToRestOnTheBrake) {
  drive(120, {1, 0, 0, 0});
  ASSERT_GT(car->speed(), 10);
  brakeToStop(400);
  drive(30, {0, 1, 0, 0});  // standing on the brake: no second hiss
  EXPECT_EQ(played("test-stop"), 1);
  drive(60, {0, 0, 0, 0});
  EXPECT_EQ(played("test-stop"), 1) << "no stop without having moved";
}

TEST_F(CarAudioTest, TyresSquealAtFullLockAtSpeedNotInAGentleTurn) {
  drive(200, {1, 0, 0, 0});
  ASSERT_GT(car->speed(), truck.audio->limitSpeed);
  drive(10, {1, 0, 0, 0.2f});
  EXPECT_FALSE(truck.audio->skid->isPlaying()) << "a gentle turn keeps its grip";
  drive(40, {1, 0, 0, 1});
  EXPECT_TRUE(truck.audio->skid->isPlaying());
  drive(40, {0, 0, 0, 0});
  EXPECT_FALSE(truck.audio->skid->isPlaying());
}

class LightsTest : public packagestest::VehicleTest {};

TEST_F(LightsTest, BrakeAndReverseLightsFollowTheVehicle) {
  spawn();
  engine::GameObject* brake = truck.lights->brakeLights;
  engine::GameObject* reverse = truck.lights->reverseLights;
  drive(60, {1, 0, 0, 0});
  EXPECT_FALSE(brake->activeSelf());
  EXPECT_FALSE(reverse->activeSelf());
  drive(5, {0, 1, 0, 0});
  EXPECT_TRUE(brake->activeSelf());
  drive(100, {0, 1, 0, 0});  // stopped, then backing up on the brake pedal
  EXPECT_TRUE(car->inReverse());
  EXPECT_TRUE(reverse->activeSelf());
  EXPECT_FALSE(brake->activeSelf());  // the pedal drives backwards now
  drive(5, {0, 0, 1, 0});
  EXPECT_TRUE(brake->activeSelf());  // the handbrake lights them too
}

}  // namespace
