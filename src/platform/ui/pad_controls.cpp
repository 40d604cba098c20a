/*
 * Maps each driving control to a fixed pad button, axis and direction, then writes that mapping
 * into the KeyShortcut on the control's object.
 */
#include "platform/ui/pad_controls.h"

#include "platform/engine/game_object.h"
#include "platform/ui/key_shortcut.h"

namespace ui {

namespace {

// The defaults mean no button and no axis, so a control names only the inputs it uses.
struct PadBinding {
  PadButton button = PadButton::None;
  PadAxis axis = PadAxis::None;
  float direction = 1;
};

PadBinding bindingFor(PadControl control) {
  switch (control) {
    case PadControl::Accelerate: return {PadButton::None, PadAxis::TriggerRight, 1};
    case PadControl::Brake: return {PadButton::None, PadAxis::TriggerLeft, 1};
    case PadControl::Handbrake: return {PadButton::X};
    // Left and right share one axis and differ only in direction; the d-pad works beside the
    // stick.
    case PadControl::Left: return {PadButton::DpadLeft, PadAxis::LeftX, -1};
    case PadControl::Right: return {PadButton::DpadRight, PadAxis::LeftX, 1};
    case PadControl::Horn: return {PadButton::Y};
    case PadControl::Camera: return {PadButton::RightShoulder};
    case PadControl::Map: return {PadButton::LeftShoulder};
    case PadControl::Pause: return {PadButton::Start};
  }
  // Reached only by a value outside the enum; it binds nothing.
  return {};
}

}  // namespace

void bindGamepad(engine::GameObject& button, PadControl control) {
  // An existing shortcut is reused, which keeps its keyboard keys.
  auto* shortcut = button.getComponent<KeyShortcut>();
  if (!shortcut) shortcut = button.addComponent<KeyShortcut>();
  const PadBinding b = bindingFor(control);
  // All three pad fields are overwritten, so a repeated call replaces the earlier mapping;
  // axisThreshold is left alone.
  shortcut->padButton = b.button;
  shortcut->padAxis = b.axis;
  shortcut->axisDirection = b.direction;
}

}  // namespace ui
