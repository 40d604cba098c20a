// Put on a button's object so a keyboard key or a gamepad button (or a stick/trigger past a
// threshold) holds that button pressed: press when the key goes down, release and click
// when it comes up. This is how keyboard and gamepad drive the on-screen driving controls.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/ui/device_controls.h"

namespace ui {

class Button;

class KeyShortcut : public engine::Component {
  HW_COMPONENT(KeyShortcut)
 public:
  engine::Key key = engine::Key::Count;               // Key::Count: no key
  engine::Key altKey = engine::Key::Count;            // a second key for the same button (arrows and WASD)
  PadButton padButton = PadButton::None;
  PadAxis padAxis = PadAxis::None;    // a stick or trigger that also holds the button
  float axisDirection = 1;            // +1: positive travel holds it, -1: negative travel
  float axisThreshold = 0.5f;         // fraction of travel (after the dead zone) that holds it

  bool matchesKey(engine::Key k) const { return k != engine::Key::Count && (k == key || k == altKey); }
  bool matchesPad(PadButton b) const { return b != PadButton::None && b == padButton; }
  // Whether an axis at this value (after the dead zone) holds the button.
  bool axisHolds(PadAxis axis, float value) const;

  // The button this shortcut holds: the one on its own object.
  Button* button() const;
};

}  // namespace ui
