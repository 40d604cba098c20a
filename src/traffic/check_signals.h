// checkSignals: a traffic car's red-lamp watch. CheckSig on a head whose red lamp is lit
// raises the shared StopAtSignal flag and watches that lamp every half second; the first
// watch that sees it dark (or the head gone) clears the flag for all cars and ends every
// watch of this component.
#pragma once

#include "platform/engine/component.h"

namespace traffic {

class checkSignals : public engine::Component {
  HW_COMPONENT(checkSignals)
 public:
  static constexpr float kWatchPeriod = 0.5f;  // s of scaled time between looks

  static bool StopAtSignal;  // raised while a watched head shows red; one flag for all cars

  void CheckSig(engine::GameObject* obj);
  void start() override;

 private:
  engine::Routine CheckSignalPosition(engine::GameObject* head);
};

}  // namespace traffic
