// checkSignalForPlayer: the truck's signal watch. Two rays look ahead from the component's
// object every frame, a near one and a far one; when either first meets a stop line
// (tagged "sigstop", a child of its signal head) it logs what the head shows, once per
// approach. It only reports: the level goes on whatever the lamps show.
#pragma once

#include "platform/engine/component.h"
#include "platform/physics/physics.h"

namespace traffic {

class checkSignalForPlayer : public engine::Component {
  HW_COMPONENT(checkSignalForPlayer)
 public:
  static constexpr const char* kStopLineTag = "sigstop";

  float distance = 12;   // m, the near ray
  float distance1 = 30;  // m, the far ray

  void update() override;

 private:
  bool cast(float reach);
  bool onStopLine() const;

  physics::RaycastHit hit;
  bool detctSignal = false;   // the near ray has reported the stop line it is on
  bool detctSignal1 = false;  // the far ray has reported the stop line it is on
};

}  // namespace traffic
