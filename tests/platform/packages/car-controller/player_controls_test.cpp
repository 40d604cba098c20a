// The player's on-screen controls driving the tanker end to end: held buttons reach the
// vehicle through the package settings, and nothing reaches it while control is off.
#include <gtest/gtest.h>

#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/ui/button.h"
#include "platform/packages/vehicle_fixture.h"

namespace {

class PlayerControls : public packagestest::VehicleTest {
 protected:
  void SetUp() override {
    VehicleTest::SetUp();
    carcontroller::CarSettings::of(engine).controllerType = carcontroller::ControllerType::Mobile;
    engine::GameObject* canvas = engine.createObject("Controls");
    controls = canvas->addComponent<carcontroller::MobileControls>();
    controls->accelerator = canvas->addChild("Accelerator")->addComponent<ui::Button>();
    controls->left = canvas->addChild("Left")->addComponent<ui::Button>();
    spawn();
    car->canControl = true;
  }
  carcontroller::MobileControls* controls = nullptr;
};

TEST_F(PlayerControls, HeldButtonsDriveTheTruck) {
  frames(10);
  controls->accelerator->pointerDown();
  frames(100);
  EXPECT_GT(car->speed(), 10);
  controls->left->pointerDown();
  frames(100);
  EXPECT_LT(heading(), -15);  // left: anticlockwise seen from above
}

TEST_F(PlayerControls, NothingReachesATruckOutOfControl) {
  car->canControl = false;
  controls->accelerator->pointerDown();
  frames(100);
  EXPECT_LT(std::fabs(car->speed()), 1);
}

}  // namespace
