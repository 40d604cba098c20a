/*
 * Keeps a single angle that the update, the turn buttons and drags all change, and writes it to
 * the transform through one method. Turning by hand also refills a rest timer, which has to run
 * out before the slow turn resumes. The drag component turns pointer positions into movements for
 * the turntable, and the caption polls which display model is active.
 */
#include "front-end/turntable.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace frontend {

void Turntable::describe(engine::Describer<Turntable>& d) {
  d.field("degreesPerSecond", &Turntable::degreesPerSecond)
      .field("handSpeed", &Turntable::handSpeed)
      .field("dragDegreesPerUnit", &Turntable::dragDegreesPerUnit)
      .field("restAfterHand", &Turntable::restAfterHand)
      .operation("TurnLeft", &Turntable::TurnLeft)
      .operation("TurnRight", &Turntable::TurnRight)
      .operation("TurnStop", &Turntable::TurnStop);
}
HW_REGISTER(Turntable)

void Turntable::update() {
  // Real time: the showroom turns on while the game's clock is held, as under a dialog.
  float dt = engine().time().unscaledDeltaTime;
  if (held_ != 0) {
    angle_ += static_cast<float>(held_) * handSpeed * dt;
    rest_ = restAfterHand;
  } else if (rest_ > 0) {
    // The frame that uses up the rest does not turn; the slow turn starts with the next one.
    rest_ -= dt;
  } else {
    angle_ += degreesPerSecond * dt;
  }
  apply();
}

void Turntable::TurnLeft() { held_ = -1; }
void Turntable::TurnRight() { held_ = 1; }
void Turntable::TurnStop() {
  held_ = 0;
  rest_ = restAfterHand;
}

void Turntable::drag(float units) {
  // Dragging 100 units to the right at 0.35 lowers the angle by 35 degrees.
  angle_ -= units * dragDegreesPerUnit;
  rest_ = restAfterHand;
  apply();
}

void Turntable::apply() {
  angle_ = std::fmod(angle_, 360.0f);
  // fmod keeps the sign, so -10 stays -10 here and becomes 350, while 370 has already become 10.
  if (angle_ < 0) angle_ += 360;
  transform().setLocalEulerAngles({0, angle_, 0});
}

void TurntableDrag::describe(engine::Describer<TurntableDrag>& d) { d.field("turntable", &TurntableDrag::turntable); }
HW_REGISTER(TurntableDrag)

void TurntableDrag::pointerDown(const ui::PointerEvent& e) { lastX_ = e.canvas.x; }

void TurntableDrag::pointerDrag(const ui::PointerEvent& e) {
  if (turntable) turntable->drag(e.canvas.x - lastX_);
  lastX_ = e.canvas.x;
}

void GarageCaption::describe(engine::Describer<GarageCaption>& d) {
  d.field("vehicles", &GarageCaption::vehicles).field("text", &GarageCaption::text);
}
HW_REGISTER(GarageCaption)

void GarageCaption::update() {
  if (!vehicles || !text) return;
  int on = -1;
  // If several children are active, the last one wins; with none, the number stays -1.
  for (int n = 0; n < vehicles->childCount(); ++n)
    if (vehicles->child(n)->activeSelf()) on = n;
  if (on == shown_) return;
  shown_ = on;
  // The list of names may be shorter than the list of vehicles, so the index is checked against it
  // first.
  text->text = on >= 0 && static_cast<std::size_t>(on) < names.size() ? names[static_cast<std::size_t>(on)] : "";
}

}  // namespace frontend
