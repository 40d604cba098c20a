// rotateTyres: spinning wheels. Turns its object about its own x axis by `speed` degrees
// every frame, whatever the time scale: the wheels keep turning while the game is paused.
#pragma once

#include "platform/engine/component.h"

namespace missions {

class rotateTyres : public engine::Component {
  HW_COMPONENT(rotateTyres)
 public:
  float speed = 50;  // degrees per frame

  void update() override;
};

}  // namespace missions
