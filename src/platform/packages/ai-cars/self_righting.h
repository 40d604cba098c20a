// Puts an AI car back on its wheels: a car that has lain on its side or its roof for
// `waitTime` seconds is set upright a little above where it lies, facing the way it did,
// at rest. Does nothing while disabled.
#pragma once

#include "platform/engine/component.h"

namespace aicars {

class SelfRighting : public engine::Component {
  HW_COMPONENT(SelfRighting)
 public:
  float waitTime = 3;        // s of scaled time on its side or roof
  float lift = 1;            // m it is lifted when set upright
  float tippedFor = 0;       // s it has lain so far

  // On its side or roof: its up direction leans more than 60 degrees from the vertical.
  bool tipped() const;
  void update() override;
  void onDisable() override { tippedFor = 0; }
};

}  // namespace aicars
