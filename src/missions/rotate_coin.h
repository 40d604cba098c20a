// RotateCoin: a spinning pickup. Turns its object about its own z axis every frame by
// rotationvalue degrees times the game's time scale, so it stands still while paused.
#pragma once

#include "platform/engine/component.h"

namespace missions {

class RotateCoin : public engine::Component {
  HW_COMPONENT(RotateCoin)
 public:
  float rotationvalue = 0;  // degrees per frame at time scale 1

  void update() override;
};

}  // namespace missions
