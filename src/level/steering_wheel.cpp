/*
 * Turns finger movement or held buttons into a clamped wheel angle and offers it to the vehicle
 * input. start puts a touch handler on the image that forwards press, drag and release, while
 * update applies the keys or the spring back and rotates the image. The engine's InputWheel state
 * names the wheel that activeValue reads. Wheel and handler point at each other, so whichever is
 * destroyed first clears the other's pointer.
 */
#include "level/steering_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace level {

namespace {
constexpr float kDeadRadius = 20;  // pixels around the centre where a finger does not turn it
constexpr float kDegPerRad = 57.29577951f;
constexpr float kStraight = 0.01f;  // degrees: a wheel this close to 0 is left alone

// The one wheel an engine's vehicle inputs read; the latest enabled wheel wins.
struct InputWheel {
  const SteeringWheel* wheel = nullptr;
};
}  // namespace

float SteeringWheel::angleFromUp(engine::Vec2 centre, engine::Vec2 point) {
  const engine::Vec2 d = point - centre;
  const float len = d.length();
  if (len <= 0) return 0;
  // Straight up on the screen is -y in pixels.
  const float cosine = std::clamp(-d.y / len, -1.0f, 1.0f);
  // The clamp keeps rounding from pushing the cosine outside acos's domain, which would give NaN.
  return std::acos(cosine) * kDegPerRad;
}

void SteeringWheel::measureCenter() {
  rectT = UI_Element ? UI_Element->getComponent<ui::RectTransform>() : nullptr;
  if (!rectT) return;
  const ui::Canvas* canvas = UI_Element->getComponentInParent<ui::Canvas>();
  const engine::Vec2 screen = ui::Canvas::screenSize();
  const float scale = canvas ? canvas->scaleFor(screen) : 1.0f;
  const engine::Vec2 c = rectT->canvasRect().center();  // canvas units, y up
  // Canvas units count up from the bottom and pointer pixels down from the top, hence the flip: y
  // = 100 at scale 2 on a screen 1080 high becomes 880.
  centerPoint = {c.x * scale, screen.y - c.y * scale};
}

void SteeringWheel::start() {
  measureCenter();
  if (!UI_Element) return;
  touch_ = UI_Element->getComponent<SteeringWheelTouch>();
  if (!touch_) touch_ = UI_Element->addComponent<SteeringWheelTouch>();
  touch_->wheel_ = this;
}

void SteeringWheel::press(engine::Vec2 screen) {
  measureCenter();  // the screen may have changed size since start
  wheelBeingHeld = true;
  // Only the finger's starting angle is noted. drag adds differences from it, so the wheel does
  // not jump to where it was touched.
  wheelPrevAngle = angleFromUp(centerPoint, screen);
}

void SteeringWheel::drag(engine::Vec2 screen) {
  const float angle = angleFromUp(centerPoint, screen);
  // On the right half, going from 30 to 40 degrees adds 10; on the left half, going from 40 to 30
  // also adds 10, as both are clockwise.
  if ((screen - centerPoint).length() > kDeadRadius) {
    // The angle from up is unsigned, so which half the finger is in gives the direction.
    if (screen.x > centerPoint.x)
      wheelAngle += angle - wheelPrevAngle;
    else
      wheelAngle -= angle - wheelPrevAngle;
  }
  // Movement beyond full lock is not stored up, so turning back takes effect at once.
  wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  // Updated inside the dead radius too; otherwise a finger leaving it would add the whole angle it
  // had swept there in one step.
  wheelPrevAngle = angle;
}

void SteeringWheel::release(engine::Vec2 screen) {
  drag(screen);
  wheelBeingHeld = false;
}

namespace {
float heldAmount(const ui::Button* b) { return b && b->isPressed() ? 1.0f : 0.0f; }
}  // namespace

void SteeringWheel::update() {
  const float dt = engine().time().deltaTime;
  // Both buttons held cancel to 0, which lets the wheel spring back as if neither were held. A
  // finger on the wheel overrides both the keys and the spring.
  const float keys = heldAmount(rightKeys) - heldAmount(leftKeys);
  if (!wheelBeingHeld && keys != 0)
    wheelAngle = engine::moveTowards(wheelAngle, keys * maximumSteeringAngle, keySteerSpeed * dt);
  else if (!wheelBeingHeld && std::fabs(wheelAngle) > kStraight)
    wheelAngle = engine::moveTowards(wheelAngle, 0, wheelReleasedSpeed * dt);
  if (UI_Element) UI_Element->transform().setLocalEulerAngles({0, 0, -wheelAngle});
}

float SteeringWheel::activeValue(engine::Engine& engine) {
  const SteeringWheel* w = engine.state<InputWheel>().wheel;
  return w ? w->value() : 0.0f;
}

void SteeringWheel::onEnable() {
  engine::Engine& e = engine();
  e.state<InputWheel>().wheel = this;
  // The hook captures the engine and not this wheel, so it can outlive the wheel and simply reads
  // 0 when none is registered.
  vehiclephysics::StandardInput::hooks(e).steeringWheel = [&e] { return activeValue(e); };
}

void SteeringWheel::onDisable() {
  auto& input = engine().state<InputWheel>();
  // A wheel clears the entry only if it is its own, so disabling an older wheel leaves the newer
  // one in charge. An earlier wheel does not take over again until it is enabled anew.
  if (input.wheel == this) input.wheel = nullptr;
}

void SteeringWheel::onDestroy() {
  auto& input = engine().state<InputWheel>();
  if (input.wheel == this) input.wheel = nullptr;
  if (touch_) touch_->wheel_ = nullptr;
  touch_ = nullptr;
}

void SteeringWheelTouch::pointerDown(const ui::PointerEvent& e) {
  if (wheel_) wheel_->press(e.screen);
}
void SteeringWheelTouch::pointerDrag(const ui::PointerEvent& e) {
  // Movement counts only between a press and its release.
  if (wheel_ && wheel_->held()) wheel_->drag(e.screen);
}
void SteeringWheelTouch::pointerUp(const ui::PointerEvent& e) {
  if (wheel_ && wheel_->held()) wheel_->release(e.screen);
}
void SteeringWheelTouch::onDestroy() {
  if (wheel_) wheel_->touch_ = nullptr;
  wheel_ = nullptr;
}

void SteeringWheel::describe(engine::Describer<SteeringWheel>& d) {
  d.field("UI_Element", &SteeringWheel::UI_Element)
      .field("carSteering", &SteeringWheel::carSteering)
      .field("rectT", &SteeringWheel::rectT)
      .field("centerPoint", &SteeringWheel::centerPoint)
      .field("maximumSteeringAngle", &SteeringWheel::maximumSteeringAngle)
      .field("wheelReleasedSpeed", &SteeringWheel::wheelReleasedSpeed)
      .field("wheelAngle", &SteeringWheel::wheelAngle)
      .field("wheelPrevAngle", &SteeringWheel::wheelPrevAngle)
      .field("wheelBeingHeld", &SteeringWheel::wheelBeingHeld)
      .field("leftKeys", &SteeringWheel::leftKeys)
      .field("rightKeys", &SteeringWheel::rightKeys)
      .field("keySteerSpeed", &SteeringWheel::keySteerSpeed);
}
HW_REGISTER(SteeringWheel)

void SteeringWheelTouch::describe(engine::Describer<SteeringWheelTouch>&) {}
HW_REGISTER(SteeringWheelTouch)

}  // namespace level
