// The driving half of the level controls: gears and controller set-up at level start, the
// control choice, the driving buttons, indicators and hazard blink, and the bus door.
#include <algorithm>

#include "level_world.h"
#include "platform/audio/audio_listener.h"
#include "platform/packages/car-controller/car_settings.h"

namespace leveltest {
namespace {

using carcontroller::CarSettings;
using gamestate::Constants;

// Presses the driving controls of a built level and reads what they wrote: the receiver's axes,
// lamps and overlays, car settings and static flags. SetUp only stores level 1; each test calls
// startLevel itself, so it can set preferences first. Until then lv.controls is null and c() must
// not be used.
class DrivingTest : public LevelWorld {
 protected:
  void SetUp() override {
    prefs().setInt("levelno", 1);
  }
  level::GameControl& c() { return *lv.controls; }
};

TEST_F(DrivingTest, LevelStartSetsGearsAndMobileControls) {
  struct Case {
    const char* name;
    int transmission;  // 0: absent
    bool gearBoxShown;
  };
  // Absent reads as the settings panel's default, automatic: opening the settings for the
  // first time must not change the box a new player has been driving.
  const Case cases[] = {{"absent", 0, false}, {"automatic", 1, false}, {"manual", 2, true}, {"stored 0", -1, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The settings belong to the engine and outlive a level, so one case would otherwise leak into
    // the next.
    CarSettings::of(engine) = CarSettings{};  // each case from the package defaults
    // Starts at false so that the true expected below can only come from the level start.
    CarSettings::of(engine).automaticGearSwitch = false;
    // Clearing makes "absent" real, but removes the level number too, so that is stored again.
    prefs().clear();
    prefs().setInt("levelno", 1);
    // 0 writes nothing, while -1 is raised to 0 and stored, which keeps a stored 0 apart from a
    // missing key.
    if (k.transmission) prefs().setInt("transmission", std::max(k.transmission, 0));
    // Must exist before the level starts, because the impression is raised during the start.
    Impressions impressions;
    startLevel();
    EXPECT_EQ(lv.gearBox->activeSelf(), k.gearBoxShown);
    EXPECT_EQ(lv.handBrake->activeSelf(), !k.gearBoxShown);
    // True in the manual case as well: the preference decides which box is shown, not this
    // setting.
    EXPECT_TRUE(CarSettings::of(engine).automaticGearSwitch);
    EXPECT_EQ(CarSettings::of(engine).controllerType, carcontroller::ControllerType::Mobile);
    EXPECT_EQ(impressions.count("MRect"), 1);
  }
}

TEST_F(DrivingTest, ControlChoiceSetsFlagsAndSteeringSources) {
  struct Case {
    const char* operation;
    bool tilt, wheel;
  };
  // At most one steering source is on, and the button choice turns both off.
  const Case cases[] = {{"TiltControl", true, false}, {"SteeringControl", false, true}, {"ButtonControl", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.operation);
    startLevel();
    lv.controlDialog->setActive(true);
    lv.percent->text = "untouched";
    // Looked up by name, so the test also shows that each choice is registered as an operation
    // under that name.
    c().type().operation(k.operation)->call(&c(), {});
    EXPECT_TRUE(Constants::starttime);
    EXPECT_EQ(Constants::tiltcontrol, k.tilt);
    EXPECT_EQ(Constants::steercontrol, k.wheel);
    EXPECT_EQ(CarSettings::of(engine).useAccelerometerForSteering, k.tilt);
    EXPECT_EQ(CarSettings::of(engine).useSteeringWheelForSteering, k.wheel);
    // The vehicle input reads the same choice.
    EXPECT_EQ(vehiclephysics::StandardInput::hooks(engine).tiltControl(), k.tilt);
    EXPECT_EQ(vehiclephysics::StandardInput::hooks(engine).steerControl(), k.wheel);
    EXPECT_FALSE(lv.controlDialog->activeSelf());
    EXPECT_EQ(lv.percent->text, "0 %");  // level 1 fills: the bar starts empty
    EXPECT_FLOAT_EQ(lv.bar->maxValue, 100);
  }
}

TEST_F(DrivingTest, ControlChoiceWhilePausedLeavesTheFuelBar) {
  startLevel();
  lv.bar->maxValue = 100;
  lv.bar->setValue(40);
  lv.percent->text = "40 %";
  c().PauseButtonClicked(lv.button);
  // The same choice resets the bar to 0 % in a running level. During a pause it must keep 40, or
  // changing the steering midway would lose the fuel level.
  c().TiltControl();
  EXPECT_EQ(lv.percent->text, "40 %");
  EXPECT_FLOAT_EQ(lv.bar->value(), 40);
  EXPECT_FALSE(lv.controlDialog->activeSelf());
  EXPECT_TRUE(Constants::tiltcontrol);
}

TEST_F(DrivingTest, ButtonsWriteTheReceiverAndBrakeLights) {
  enum Lights { Untouched, On, Off };
  struct Case {
    const char* name;
    int transmission;
    void (level::GameControl::*handler)();
    float forward, reverse, handbrake;  // 0.5: left as it was
    Lights lights;
  };
  using G = level::GameControl;
  // In automatic (1) reverse drives the reverse axis and clears forward. In manual (2) the same
  // button acts as the brake: handbrake 1, lights on, both axes left alone.
  const Case cases[] = {
      {"brake", 1, &G::BreakButtonPressed, 0.5f, 0.5f, 1, On},
      {"brake released", 1, &G::BreakButtonReleased, 0.5f, 0.5f, 0, Off},
      {"reverse, automatic", 1, &G::ReverseButtonPressed, 0, 1, 0.5f, Untouched},
      {"reverse released, automatic", 1, &G::ReverseButtonReleased, 0, 0, 0.5f, Untouched},
      {"reverse, absent transmission", 0, &G::ReverseButtonPressed, 0, 1, 0.5f, Untouched},
      {"reverse, manual", 2, &G::ReverseButtonPressed, 0.5f, 0.5f, 1, On},
      {"reverse released, manual", 2, &G::ReverseButtonReleased, 0.5f, 0.5f, 0, Off},
      {"race released", 1, &G::RaceButtonReleased, 0, 0, 0.5f, Untouched},
  };
  startLevel();
  for (const Case& k : cases) {
    // Both starting states are needed: from one alone, lights left untouched could not be told
    // from lights set to that state.
    for (bool lightsBefore : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (lightsBefore ? ", lights on" : ", lights off"));
      // Written after the level has started, so the handlers must read the preference at each
      // press.
      prefs().setInt("transmission", k.transmission);
      // No handler writes 0.5, so finding it afterwards proves that the axis was not touched.
      lv.receiver->forward = lv.receiver->reverse = lv.receiver->handbrake = 0.5f;
      lv.backlights->setActive(lightsBefore);
      (c().*k.handler)();
      EXPECT_FLOAT_EQ(lv.receiver->forward, k.forward);
      EXPECT_FLOAT_EQ(lv.receiver->reverse, k.reverse);
      EXPECT_FLOAT_EQ(lv.receiver->handbrake, k.handbrake);
      const bool lightsAfter = k.lights == Untouched ? lightsBefore : k.lights == On;
      EXPECT_EQ(lv.backlights->activeSelf(), lightsAfter);
    }
  }
}

TEST_F(DrivingTest, SteeringButtonsPressAndReleaseTheirButton) {
  startLevel();
  c().LeftButtonPressed(lv.button);
  EXPECT_FLOAT_EQ(lv.receiver->steer, -1);
  EXPECT_FLOAT_EQ(lv.button->transform().localScale().x, 0.8f);
  c().LeftButtonReleased(lv.button);
  EXPECT_FLOAT_EQ(lv.receiver->steer, 0);
  EXPECT_FLOAT_EQ(lv.button->transform().localScale().y, 1);
  c().RightButtonPressed(lv.button);
  EXPECT_FLOAT_EQ(lv.receiver->steer, 1);
  c().RightButtonReleased(lv.button);
  EXPECT_FLOAT_EQ(lv.receiver->steer, 0);
}

TEST_F(DrivingTest, WithoutAReceiverButtonsStillPressAndLight) {
  startLevel();
  // The handlers must skip the receiver but still do the rest: brake lights and press effect.
  c().vehiclecontrols = nullptr;
  c().BreakButtonPressed();
  EXPECT_TRUE(lv.backlights->activeSelf());
  c().LeftButtonPressed(lv.button);
  EXPECT_FLOAT_EQ(lv.button->transform().localScale().z, 0.8f);
  // Has no receiver to write to, so the call only has to return.
  c().ReverseButtonPressed();
  c().BreakButtonReleased();
  EXPECT_FALSE(lv.backlights->activeSelf());
}

TEST_F(DrivingTest, LeftThenRightTurnsOffThenTheNextPressStartsRight) {
  startLevel();
  GameObject* rightLamp = lv.signals->child(0);
  GameObject* leftLamp = lv.signals->child(1);
  c().leftSignal(lv.button);
  EXPECT_TRUE(c().isactive);
  EXPECT_TRUE(shown(leftLamp));
  EXPECT_TRUE(shown(lv.leftOverlay));
  EXPECT_FALSE(shown(rightLamp));

  // A press while an indicator is active only cancels, whichever side it is on; it takes another
  // press to start the right one.
  c().rightSignal(lv.button);  // turns everything off
  EXPECT_FALSE(c().isactive);
  run(1.0);
  EXPECT_FALSE(shown(leftLamp));
  EXPECT_FALSE(shown(rightLamp));
  EXPECT_FALSE(shown(lv.leftOverlay));
  EXPECT_FALSE(shown(lv.rightOverlay));

  c().rightSignal(lv.button);
  EXPECT_TRUE(c().isactive);
  EXPECT_TRUE(shown(rightLamp));
  EXPECT_TRUE(shown(lv.rightOverlay));
  EXPECT_FALSE(shown(leftLamp));
}

// The hazard is lit for the first 0.3 s of each 0.8 s cycle and dark for the other 0.5 s.
TEST_F(DrivingTest, HazardBlinksBothLampsOnePointThreeOnPointFiveOffOneClickACycle) {
  startLevel();
  const int clicksBefore = blinkClicks();
  c().ParkingSignal(lv.button);
  // Both lamps stay shown under their parent, which blinks with the hazard overlay.
  EXPECT_TRUE(lv.signals->child(0)->activeSelf());
  EXPECT_TRUE(lv.signals->child(1)->activeSelf());
  std::vector<bool> lampOn, overlayOn;
  std::vector<int> clicks;
  // 2.4 / 0.02 gives 120 frames, 40 a cycle. Rounded, because kDt is a float and the quotient is
  // not exactly whole.
  const int cycleFrames = static_cast<int>(std::lround(2.4 / kDt));  // three whole cycles
  for (int i = 0; i < cycleFrames; ++i) {
    // Sampled before the frame runs, so entry 0 is the state right after the press, at t = 0.
    lampOn.push_back(shown(lv.signals->child(0)) && shown(lv.signals->child(1)));
    overlayOn.push_back(shown(lv.hazardOverlay));
    clicks.push_back(blinkClicks() - clicksBefore);
    frames();
  }
  for (int i = 0; i < cycleFrames; ++i) {
    const double t = i * static_cast<double>(kDt);  // the engine's scaled time at that frame
    // kDt lies slightly below 0.02, so frame 15 falls just short of 0.3 and frame 40 just short of
    // 0.8. The small addition puts them on the right side: 15 frames lit, then 25 dark, and the
    // second click at frame 40.
    const bool expected = std::fmod(t + 1e-5, 0.8) < 0.3;
    EXPECT_EQ(lampOn[static_cast<std::size_t>(i)], expected) << "t = " << t;
    EXPECT_EQ(overlayOn[static_cast<std::size_t>(i)], expected) << "t = " << t;
    // One click as each cycle begins.
    EXPECT_EQ(clicks[static_cast<std::size_t>(i)], 1 + static_cast<int>((t + 1e-5) / 0.8)) << "t = " << t;
  }
  // Any indicator press now turns the hazard off.
  c().leftSignal(lv.button);
  // The loop ended at 2.4 s, where a cycle begins. One second later is 0.2 s into a cycle, when a
  // blink still running would be lit.
  run(1.0);
  EXPECT_FALSE(shown(lv.hazardOverlay));
  EXPECT_FALSE(shown(lv.signals->child(1)));
}

TEST_F(DrivingTest, BusDoorRaisesOpenThenClosed) {
  startLevel();
  std::vector<bool> doorStates, busDoor;
  // The events are static and the lambdas hold references to local vectors, so both must be
  // unsubscribed before the test returns.
  auto t1 = level::GameControl::door.subscribe([&](bool open) { doorStates.push_back(open); });
  auto t2 = level::GameControl::BusDoorEvent.subscribe([&](bool v) { busDoor.push_back(v); });
  c().BusDoor();
  EXPECT_FALSE(lv.doorButton->activeSelf());
  EXPECT_TRUE(lv.speedUp->activeSelf());
  c().BusDoor();
  level::GameControl::door.unsubscribe(t1);
  level::GameControl::BusDoorEvent.unsubscribe(t2);
  EXPECT_EQ(doorStates, (std::vector<bool>{true, false}));
  // The door event alternates between open and closed, while BusDoorEvent carries true on both
  // calls.
  EXPECT_EQ(busDoor, (std::vector<bool>{true, true}));
  // With nobody listening the button still goes and the speed-up shows.
  lv.doorButton->setActive(true);
  c().BusDoor();
  EXPECT_FALSE(lv.doorButton->activeSelf());
}

TEST_F(DrivingTest, FastForwardSetsTheTimeScale) {
  startLevel();
  c().FastForward(2.5f);
  EXPECT_FLOAT_EQ(engine.timeScale(), 2.5f);
}

TEST_F(DrivingTest, DisablingTheControlsRetiresTheHeldController) {
  startLevel();
  EXPECT_EQ(level::GameControl::gameController, &c());
  // No frame runs before the checks, so disabling must at once clear the static pointer and mark
  // the component destroyed.
  c().setEnabled(false);
  EXPECT_EQ(level::GameControl::gameController, nullptr);
  EXPECT_TRUE(c().destroyed());
}

}  // namespace
}  // namespace leveltest
