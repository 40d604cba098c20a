// SteeringWheel: a finger turning the wheel through the UI router (the unsigned angle from up,
// the side of the centre, the 20-pixel dead zone, the clamp), the spring back without
// overshoot, the image's turn, and the value the standard vehicle input reads.
#include "level/steering_wheel.h"

#include "level/hud_world.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"

namespace leveltest {
namespace {

using engine::Vec2;
using level::SteeringWheel;

constexpr Vec2 kCentre{640, 360};  // screen pixels of the wheel's centre
constexpr float kPi = 3.14159265f;

// The screen point at `degrees` clockwise from straight up, `radius` pixels from the centre.
Vec2 around(float degrees, float radius = 100) {
  const float r = degrees * kPi / 180;
  return {kCentre.x + radius * std::sin(r), kCentre.y - radius * std::cos(r)};
}

class SteeringWheelTest : public HudWorld {
 protected:
  void SetUp() override {
    HudWorld::SetUp();
    ui::Canvas::setScreenSize({1280, 720});
    engine::GameObject* canvas = object("HUD");
    canvas->addComponent<ui::Canvas>();
    canvas->addComponent<ui::RectTransform>()->setStretch();
    image = canvas->addChild("Wheel");
    image->addComponent<ui::RectTransform>()->setCentered({0, 0}, {200, 200});
    image->addComponent<ui::Image>();
    wheel = object("SteeringWheel")->addComponent<SteeringWheel>();
    wheel->UI_Element = image;
    frames(1);
    ui = &ui::UiInput::of(engine);
  }
  // Down at `from`, dragged through `path`, held there.
  void turn(float from, std::initializer_list<Vec2> path) {
    ui->pointerDown(ui::kMousePointer, around(from));
    for (Vec2 p : path) ui->pointerMove(ui::kMousePointer, p);
  }
  float imageTurn() const {
    float z = image->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  engine::GameObject* image = nullptr;
  SteeringWheel* wheel = nullptr;
  ui::UiInput* ui = nullptr;
};

TEST_F(SteeringWheelTest, CentreIsTheImageRectangleOnScreen) {
  EXPECT_NEAR(wheel->center().x, kCentre.x, 1e-3);
  EXPECT_NEAR(wheel->center().y, kCentre.y, 1e-3);
}

TEST_F(SteeringWheelTest, DragsTurnByTheChangeOfAngleFromUp) {
  struct Case {
    const char* name;
    float from;
    std::vector<Vec2> path;
    float expected;  // degrees, clockwise positive
  } cases[] = {
      {"right_quarter_clamps", 0, {around(30), around(90)}, 50},
      {"right_thirty", 0, {around(30)}, 30},
      {"left_thirty", 0, {around(-30)}, -30},
      {"left_far_clamps", 0, {around(-45), around(-135)}, -50},
      {"back_towards_up", 60, {around(40)}, -20},
      {"dead_zone_ignored", 0, {around(90, 15), around(100)}, 10},
      {"across_the_bottom", 150, {around(175), around(-170)}, 25 + 5},
  };
  for (const Case& c : cases) {
    wheel->wheelAngle = 0;
    ui->pointerDown(ui::kMousePointer, around(c.from));
    EXPECT_TRUE(wheel->held()) << c.name;
    for (Vec2 p : c.path) ui->pointerMove(ui::kMousePointer, p);
    EXPECT_NEAR(wheel->wheelAngle, c.expected, 0.01) << c.name;
    EXPECT_NEAR(wheel->value(), c.expected / 50, 1e-3) << c.name;
    ui->pointerUp(ui::kMousePointer, c.path.back());  // where it is: no further turn
    EXPECT_NEAR(wheel->wheelAngle, c.expected, 0.01) << c.name;
    EXPECT_FALSE(wheel->held());
  }
}

TEST_F(SteeringWheelTest, ReleaseTakesOneMoreStepThenSpringsBackWithoutOvershoot) {
  turn(0, {around(20)});
  ui->pointerUp(ui::kMousePointer, around(30));
  EXPECT_FALSE(wheel->held());
  EXPECT_NEAR(wheel->wheelAngle, 30, 0.01) << "the release position counts";
  frames(5);  // 0.1 s at 200 degrees per second
  EXPECT_NEAR(wheel->wheelAngle, 10, 0.01);
  EXPECT_NEAR(imageTurn(), -10, 0.01) << "the image turns clockwise with the wheel";
  frames(5);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
  frames(1);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0);
}

TEST_F(SteeringWheelTest, HeldWheelStaysTurned) {
  turn(0, {around(-40)});
  frames(20);
  EXPECT_NEAR(wheel->wheelAngle, -40, 0.01);
  EXPECT_NEAR(imageTurn(), 40, 0.01);
}

TEST_F(SteeringWheelTest, StandardInputReadsTheWheelValue) {
  auto& hook = vehiclephysics::StandardInput::hooks(engine).steeringWheel;
  ASSERT_TRUE(hook);
  turn(0, {around(25)});
  EXPECT_NEAR(hook(), 0.5f, 1e-3);
  wheel->setEnabled(false);
  EXPECT_FLOAT_EQ(hook(), 0) << "a disabled wheel does not steer";
}

}  // namespace
}  // namespace leveltest
