// The refinery's flare: its flame swells and shrinks unevenly, so the stack reads as
// burning from across the city.
#pragma once

#include "platform/engine/component.h"

namespace level {

class FlareFlicker : public engine::Component {
  HW_COMPONENT(FlareFlicker)
 public:
  float strength = 0.15f;  // share the flame grows or shrinks by

  void start() override;
  void update() override;

 private:
  engine::Vec3 base_{1, 1, 1};
  float clock_ = 0;
};

}  // namespace level
