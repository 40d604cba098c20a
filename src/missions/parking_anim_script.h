// ParkingAnimScript: the blinking three-part chevron marker of a parking place. Its object's
// children 0, 1 and 2 are the parts; one is hidden at a time, the hidden one running
// 0, 1, 2, 1 and round again, a step every 0.5 s of scaled time.
#pragma once

#include "platform/engine/component.h"

namespace missions {

class ParkingAnimScript : public engine::Component {
  HW_COMPONENT(ParkingAnimScript)
 public:
  static constexpr float kStepSeconds = 0.5f;  // s of scaled time per pattern step
  static constexpr int kParts = 3;

  // Once per component: a marker hidden and shown again keeps its last pattern.
  void start() override;

 private:
  engine::Routine blink();
  void showAllBut(int hidden);
};

}  // namespace missions
