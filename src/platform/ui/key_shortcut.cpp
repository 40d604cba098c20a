/*
 * Matches axis input against a shortcut's settings and finds the button it works; it keeps no
 * pressed state of its own.
 */
#include "platform/ui/key_shortcut.h"

#include "platform/ui/button.h"

namespace ui {

void KeyShortcut::describe(engine::Describer<KeyShortcut>& d) {
  d.field("key", &KeyShortcut::key)
      .field("altKey", &KeyShortcut::altKey)
      .field("padButton", &KeyShortcut::padButton)
      .field("padAxis", &KeyShortcut::padAxis)
      .field("axisDirection", &KeyShortcut::axisDirection)
      .field("axisThreshold", &KeyShortcut::axisThreshold);
}
HW_REGISTER(KeyShortcut)

bool KeyShortcut::axisHolds(PadAxis axis, float value) const {
  if (axis == PadAxis::None || axis != padAxis) return false;
  // The direction flips the sign first: at -1, a value of -0.7 becomes 0.7 and passes 0.5. Travel
  // exactly at the threshold does not hold.
  return value * axisDirection > axisThreshold;
}

Button* KeyShortcut::button() const { return gameObject().getComponent<Button>(); }

}  // namespace ui
