// ModeIndicator: marks the mode card that is selected for this run, following
// ModeSelection.FreeMoode every frame (the mode buttons themselves only set the flag).
#pragma once

#include "platform/engine/component.h"

namespace frontend {

class ModeIndicator : public engine::Component {
  HW_COMPONENT(ModeIndicator)
 public:
  engine::GameObject* careerMark = nullptr;
  engine::GameObject* freeMark = nullptr;

  void awake() override { refresh(); }
  void update() override { refresh(); }

 private:
  void refresh();
};

}  // namespace frontend
