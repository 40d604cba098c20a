// A hole in a modal backdrop: a tap inside this element's rectangle passes through its
// parent's whole tree to what lies beneath, so a dialog can leave one control of the screen
// under it in reach (the level's pause button while the controls are chosen).
#pragma once

#include "platform/engine/component.h"

namespace ui {

class TapHole : public engine::Component {
  HW_COMPONENT(TapHole)
};

}  // namespace ui
