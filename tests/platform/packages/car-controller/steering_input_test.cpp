// Steering from the package's mobile controls: buttons, wheel and tilt summed, tilt scaled
// by the gyro sensitivity and the stored "tiltsens", and which controls are shown.
#include <gtest/gtest.h>

#include <limits>

#include "platform/packages/packages_fixture.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/packages/car-controller/steering_input.h"
#include "platform/ui/button.h"

namespace {

using carcontroller::CarSettings;
using carcontroller::ControllerType;

// Rows are filled by position, so the field order matters: right, left, wheel, tilt, then the
// expected sum. A field inserted in the middle would shift the meaning of the existing rows.
struct SumCase {
  float right, left, wheel, tilt, expected;
};

class SteeringSum : public ::testing::TestWithParam<SumCase> {};

// Right counts positive and left negative, and the sum isn't limited to the range -1 to 1: right
// 1, wheel 0.5 and tilt 0.25 must give 1.75. With left 1, wheel 0.5 and tilt -0.25 the result is 0
// - 1 + 0.5 - 0.25 = -0.75. Both buttons held cancel out to 0.
TEST_P(SteeringSum, IsRightMinusLeftPlusWheelPlusTilt) {
  const SumCase& c = GetParam();
  EXPECT_FLOAT_EQ(carcontroller::steeringInput(c.right, c.left, c.wheel, c.tilt), c.expected);
}

// Test names come from the row index, so a row added anywhere but at the end renames the cases
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, SteeringSum,
                         ::testing::Values(SumCase{0, 0, 0, 0, 0}, SumCase{1, 0, 0, 0, 1},
                                           SumCase{0, 1, 0, 0, -1}, SumCase{1, 1, 0, 0, 0},
                                           SumCase{0, 0, -0.4f, 0, -0.4f}, SumCase{0, 0, 0, 0.3f, 0.3f},
                                           SumCase{1, 0, 0.5f, 0.25f, 1.75f},
                                           SumCase{0, 1, 0.5f, -0.25f, -0.75f}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// With accelerometerOn set, expected is the product of the other three inputs: -0.25 * 2 * 1.5 =
// -0.75, the sign giving the side. With it clear, expected is 0 whatever the other values are.
struct TiltCase {
  float accelerationX;
  bool accelerometerOn;
  float gyroSensitivity;
  float tiltsens;
  float expected;
};

class TiltSteering : public ::testing::TestWithParam<TiltCase> {};

TEST_P(TiltSteering, IsAccelerationTimesGyroTimesStoredSensitivity) {
  const TiltCase& c = GetParam();
  EXPECT_FLOAT_EQ(carcontroller::tiltInput(c.accelerationX, c.accelerometerOn, c.gyroSensitivity, c.tiltsens),
                  c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TiltSteering,
                         ::testing::Values(TiltCase{0.5f, true, 2, 1, 1.0f}, TiltCase{0.5f, true, 2, 0.5f, 0.5f},
                                           TiltCase{-0.25f, true, 2, 1.5f, -0.75f},
                                           TiltCase{0.5f, true, 2, 0, 0},     // "tiltsens" 0: no tilt steering
                                           TiltCase{0.5f, false, 2, 1, 0},    // accelerometer steering off
                                           TiltCase{0.3f, true, 0, 1, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The on-screen controls in a scene: buttons, a wheel and the mobile controls reading them.
class MobileControlsTest : public packagestest::PackageTest {
 protected:
  // The base SetUp comes first because everything below uses its engine. Mobile has to be chosen
  // explicitly, since fresh settings start on Keyboard, where the buttons are ignored.
  void SetUp() override {
    PackageTest::SetUp();
    CarSettings::of(engine).controllerType = ControllerType::Mobile;
    engine::GameObject* canvas = engine.createObject("Controls");
    // Each button sits on a child object of its own, so that one can be shown or hidden without
    // touching the others.
    auto button = [&](const char* name) { return canvas->addChild(name)->addComponent<ui::Button>(); };
    accelerator = button("Accelerator");
    brake = button("Brake");
    handbrake = button("Handbrake");
    left = button("Left");
    right = button("Right");
    wheel = canvas->addChild("Wheel");
    controls = canvas->addComponent<carcontroller::MobileControls>();
    controls->accelerator = accelerator;
    controls->brake = brake;
    controls->handbrake = handbrake;
    controls->left = left;
    controls->right = right;
    controls->steeringWheel = wheel;
    // The lambda captures the fixture rather than a value, so a test that changes wheelReading
    // sees the new number at the next read.
    controls->wheelValue = [this] { return wheelReading; };
    frames(1);
  }
  // These pointers have no initial value; they hold something usable only once SetUp has run.
  ui::Button *accelerator, *brake, *handbrake, *left, *right;
  engine::GameObject* wheel;  // the wheel widget's object; its reading is wheelReading
  float wheelReading = 0;
  carcontroller::MobileControls* controls;
};

TEST_F(MobileControlsTest, HeldButtonsBecomePedalsAndSteering) {
  accelerator->pointerDown();
  right->pointerDown();
  handbrake->pointerDown();
  auto in = carcontroller::readPlayerInput(engine);
  EXPECT_EQ(in.throttle, 1);
  EXPECT_EQ(in.brake, 0);
  EXPECT_EQ(in.handbrake, 1);
  EXPECT_EQ(in.steer, 1);
  // Right is still held here, so the two cancel: 1 - 1 = 0.
  left->pointerDown();
  EXPECT_EQ(carcontroller::readPlayerInput(engine).steer, 0);
  // Left stays down from before, so letting go of right swings the steering from 0 to -1.
  right->pointerUp();
  accelerator->pointerUp();
  brake->pointerDown();
  in = carcontroller::readPlayerInput(engine);
  EXPECT_EQ(in.steer, -1);
  EXPECT_EQ(in.throttle, 0);
  EXPECT_EQ(in.brake, 1);
}

TEST_F(MobileControlsTest, ControlsAndSettingsBelongToTheirEngine) {
  accelerator->pointerDown();
  engine::Engine other;
  EXPECT_EQ(CarSettings::of(other).controllerType, ControllerType::Keyboard) << "fresh settings";
  // The second engine is put in Mobile mode too, so the zero throttle below comes from its having
  // no controls of its own, not from keyboard mode.
  CarSettings::of(other).controllerType = ControllerType::Mobile;
  EXPECT_EQ(carcontroller::MobileControls::active(other), nullptr);
  EXPECT_EQ(carcontroller::readPlayerInput(other).throttle, 0);
  EXPECT_EQ(carcontroller::MobileControls::active(engine), controls);
  EXPECT_EQ(carcontroller::readPlayerInput(engine).throttle, 1);
}

TEST_F(MobileControlsTest, TiltReadsTheStoredSensitivityOnEveryFrame) {
  CarSettings::of(engine).useAccelerometerForSteering = true;
  CarSettings::of(engine).gyroSensitivity = 2;
  engine.input().setAcceleration({0.25f, 0, 0});
  engine.prefs().setFloat("tiltsens", 1.0f);
  EXPECT_FLOAT_EQ(controls->read().steer, 0.5f);
  engine.prefs().setFloat("tiltsens", 0.5f);
  EXPECT_FLOAT_EQ(controls->read().steer, 0.25f);
  engine.prefs().setFloat("tiltsens", 0.0f);
  EXPECT_FLOAT_EQ(controls->read().steer, 0.0f);
  // The sensitivity goes back to 1 along with this, so the zero can only come from the switch
  // being off.
  CarSettings::of(engine).useAccelerometerForSteering = false;
  engine.prefs().setFloat("tiltsens", 1.0f);
  EXPECT_FLOAT_EQ(controls->read().steer, 0.0f);
}

// The slider shows the stored value within its range; steering must use that same value,
// and a store the settings never wrote steers as the settings' default.
TEST_F(MobileControlsTest, TiltSteersWithTheSensitivityTheSliderShows) {
  CarSettings::of(engine).useAccelerometerForSteering = true;
  CarSettings::of(engine).gyroSensitivity = 2;
  engine.input().setAcceleration({0.1f, 0, 0});
  // When stored is false the key is never written and value is ignored.
  struct Case {
    const char* name;
    bool stored;
    float value, steersWith;
  };
  // Finite values outside the range go to the nearer limit, but infinities go to the default: 7
  // steers with the maximum, while plus infinity doesn't.
  const Case cases[] = {{"absent: the default", false, 0, carcontroller::kTiltSensitivityDefault},
                        {"inside the range", true, 1.5f, 1.5f},
                        {"above the range", true, 7, carcontroller::kTiltSensitivityMax},
                        {"below the range", true, -2, carcontroller::kTiltSensitivityMin},
                        // A damaged or hand-edited store: a value no clamp can hold reads as absent.
                        {"NaN", true, std::numeric_limits<float>::quiet_NaN(), carcontroller::kTiltSensitivityDefault},
                        {"infinity", true, std::numeric_limits<float>::infinity(), carcontroller::kTiltSensitivityDefault},
                        {"minus infinity", true, -std::numeric_limits<float>::infinity(),
                         carcontroller::kTiltSensitivityDefault}};
  for (const Case& c : cases) {
    // Without this, a row would inherit the value stored by the row before it, and the absent case
    // would hold only in first place.
    engine.prefs().clear();
    if (c.stored) engine.prefs().setFloat("tiltsens", c.value);
    EXPECT_FLOAT_EQ(carcontroller::playerTiltSensitivity(engine.prefs(), "tiltsens"), c.steersWith) << c.name;
    // The same figure is checked through the controls, so the helper and the real steering path
    // can't drift apart. With 1.5 stored, the steer is 0.1 * 2 * 1.5 = 0.3.
    EXPECT_FLOAT_EQ(controls->read().steer, 0.1f * 2 * c.steersWith) << c.name;
  }
}

TEST_F(MobileControlsTest, WheelSteersOnlyWhileWheelSteeringIsOn) {
  CarSettings::of(engine).useSteeringWheelForSteering = true;
  // The wheel's visibility is brought up to date by a frame, so one must pass before it is
  // checked.
  frames(1);
  ASSERT_TRUE(wheel->activeInHierarchy());
  wheelReading = 0.5f;
  EXPECT_FLOAT_EQ(controls->read().steer, 0.5f);
  right->pointerDown();  // the buttons are hidden while the wheel steers
  EXPECT_FLOAT_EQ(controls->read().steer, 0.5f);
  // Right is released first, so the zero below shows the wheel's reading, still 0.5, being ignored
  // without a button adding to the sum.
  right->pointerUp();
  CarSettings::of(engine).useSteeringWheelForSteering = false;
  EXPECT_EQ(controls->read().steer, 0);
}

// Wheel steering may be on with no reader attached, so read() has to cope with an empty wheelValue
// and count the wheel as 0.
TEST_F(MobileControlsTest, NoWheelReadingSteersStraight) {
  controls->wheelValue = nullptr;
  CarSettings::of(engine).useSteeringWheelForSteering = true;
  EXPECT_EQ(controls->read().steer, 0);
}

// The first two fields are the settings to apply, the last two what must then be visible. Left and
// right share one flag because they appear and disappear together.
struct ShownCase {
  bool tilt, wheel;
  bool buttonsShown, wheelShown;
};

// The parameter interface is mixed in, not TestWithParam, because the fixture already derives from
// the test base class and must not gain a second one.
class SteeringControlsShown : public MobileControlsTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SteeringControlsShown, FollowTheSteeringMode) {
  const ShownCase& c = GetParam();
  CarSettings::of(engine).useAccelerometerForSteering = c.tilt;
  CarSettings::of(engine).useSteeringWheelForSteering = c.wheel;
  // SetUp has already run a frame in the starting mode, so another is needed for the new settings
  // to show.
  frames(1);
  EXPECT_EQ(left->gameObject().activeSelf(), c.buttonsShown);
  EXPECT_EQ(right->gameObject().activeSelf(), c.buttonsShown);
  EXPECT_EQ(wheel->activeSelf(), c.wheelShown);
}

INSTANTIATE_TEST_SUITE_P(Cases, SteeringControlsShown,
                         ::testing::Values(ShownCase{false, false, true, false}, ShownCase{true, false, false, false},
                                           ShownCase{false, true, false, true}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(MobileControlsTest, KeyboardControllerIgnoresTheButtons) {
  CarSettings::of(engine).controllerType = ControllerType::Keyboard;
  accelerator->pointerDown();
  EXPECT_EQ(carcontroller::readPlayerInput(engine).throttle, 0);
  // The accelerator button is still held, but the read above showed it counts for nothing here, so
  // the throttle of 1 below comes from the Up key.
  engine.input().setKey(engine::Key::Up, true);
  engine.input().setKey(engine::Key::Left, true);
  frames(1);
  auto in = carcontroller::readPlayerInput(engine);
  EXPECT_EQ(in.throttle, 1);
  EXPECT_EQ(in.steer, -1);
}

}  // namespace
