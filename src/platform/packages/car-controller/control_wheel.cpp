#include "platform/packages/car-controller/control_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace carcontroller {

using engine::Vec2;

void ControlWheel::describe(engine::Describer<ControlWheel>& d) {
  d.field("maximumAngle", &ControlWheel::maximumAngle)
      .field("returnSpeed", &ControlWheel::returnSpeed)
      .field("deadRadius", &ControlWheel::deadRadius)
      .field("angle", &ControlWheel::angle_)
      .field("held", &ControlWheel::held_);
}
HW_REGISTER(ControlWheel)

float ControlWheel::pointerAngle(Vec2 centre, Vec2 p) {
  Vec2 d = p - centre;
  // Canvas y grows upwards; clockwise from straight up is atan2(x, y).
  return std::atan2(d.x, d.y) * 57.2957795f;
}

void ControlWheel::pointerDown(const engine::PointerEvent& e) {
  held_ = true;
  lastPointerAngle_ = pointerAngle(e.rect.center(), e.canvas);
}

void ControlWheel::turnTo(const engine::PointerEvent& e) {
  Vec2 centre = e.rect.center();
  if ((e.canvas - centre).length() <= deadRadius) return;
  float a = pointerAngle(centre, e.canvas);
  float delta = a - lastPointerAngle_;
  // The short way round, so crossing the bottom of the wheel does not jump a whole turn.
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  angle_ = std::clamp(angle_ + delta, -maximumAngle, maximumAngle);
  lastPointerAngle_ = a;
}

void ControlWheel::pointerDrag(const engine::PointerEvent& e) {
  if (held_) turnTo(e);
}

void ControlWheel::pointerUp(const engine::PointerEvent& e) {
  if (held_) turnTo(e);
  held_ = false;
}

void ControlWheel::update() {
  if (!held_) angle_ = engine::moveTowards(angle_, 0, returnSpeed * engine().time().deltaTime);
  // The picture turns with the wheel (screen axis; positive z turns it anticlockwise).
  transform().setLocalEulerAngles({0, 0, -angle_});
}

void ControlWheel::onDisable() {
  held_ = false;
  angle_ = 0;
}

}  // namespace carcontroller
