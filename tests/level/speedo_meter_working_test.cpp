// SpeedoMeterWorking: the reading of the vehicle's rigid body in km/h on the needle and the
// number, refreshed every 0.05 s of scaled time, and standing still while the game is frozen.
#include "level/speedo_meter_working.h"

#include "level/hud_world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/graphic.h"

namespace leveltest {
namespace {

using level::SpeedoMeterWorking;

class SpeedoTest : public HudWorld {
 protected:
  void SetUp() override {
    HudWorld::SetUp();
    physics::install(engine);
    engine::GameObject* hud = object("HUD");
    needle = hud->addChild("Needle")->addComponent<ui::Image>();
    number = hud->addChild("Speed")->addComponent<ui::Text>();
    vehicle = object("Truck");
    vehicle->addComponent<physics::BoxCollider>();
    body = vehicle->addComponent<physics::Rigidbody>();
    body->useGravity = false;  // drifting at a steady speed in empty space
    speedo = vehicle->addComponent<SpeedoMeterWorking>();
    speedo->needleSprite = needle;
    speedo->sppedText = number;
  }
  // Clockwise turn of the needle in degrees (its rotation is minus that about the screen axis).
  float needleClockwise() const {
    float z = needle->transform().localEulerAngles().z;
    return z > 180 ? 360 - z : -z;
  }

  ui::Image* needle = nullptr;
  ui::Text* number = nullptr;
  engine::GameObject* vehicle = nullptr;
  physics::Rigidbody* body = nullptr;
  SpeedoMeterWorking* speedo = nullptr;
};

TEST_F(SpeedoTest, TenMetresPerSecondShows36AndTurnsTheNeedle36DegreesClockwise) {
  struct Case {
    engine::Vec3 velocity;
    const char* text;
    float needle;
  } cases[] = {
      {{0, 0, 10}, "36", 36},       // forwards
      {{0, 0, -10}, "36", 36},      // reversing still reads positive
      {{3, 0, 4}, "18", 18},        // the length of the velocity
      {{0, 0, 0.2f}, "0", 0.72f},   // 0.72 km/h is cut to 0 on the number only
      {{0, 0, 27.5f}, "99", 99},
  };
  frames(1);  // start: the routine begins
  for (const Case& c : cases) {
    body->velocity = c.velocity;
    run(0.1);
    EXPECT_EQ(number->text, c.text);
    EXPECT_NEAR(needleClockwise(), c.needle, 0.01) << c.text;
    EXPECT_NEAR(speedo->kph, c.velocity.length() * 3.6f, 0.01);
    EXPECT_EQ(speedo->speed, static_cast<int>(c.velocity.length() * 3.6f));
  }
}

TEST_F(SpeedoTest, RefreshesTwentyTimesPerSecondAndStandsStillWhileFrozen) {
  frames(1);
  body->velocity = {0, 0, 10};
  // The first reading waits 0.05 s after start.
  frames(1);
  EXPECT_EQ(number->text, "");
  frames(2);
  EXPECT_EQ(number->text, "36");

  engine.setTimeScale(0);
  body->velocity = {0, 0, 5};
  run(1.0);
  EXPECT_EQ(number->text, "36") << "waits in scaled time";
  engine.setTimeScale(1);
  run(0.1);
  EXPECT_EQ(number->text, "18");
}

TEST_F(SpeedoTest, WithoutABodyOrWidgetsItReadsZeroAndDoesNotFail) {
  engine::GameObject* bare = object("Bare");
  auto* s = bare->addComponent<SpeedoMeterWorking>();
  frames(1);
  run(0.2);
  EXPECT_EQ(s->speed, 0);
  EXPECT_FLOAT_EQ(s->kph, 0);
}

}  // namespace
}  // namespace leveltest
