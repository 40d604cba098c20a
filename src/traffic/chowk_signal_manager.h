// ChowkSignalManager: the signal cycle of one intersection. Its children 0..2 (and 3 at a
// four-way intersection) are the signal heads in the order they get green; each step
// shows exactly one lamp per head, all in the same frame, then waits its delay in scaled
// time. The cycle starts with the component and runs as long as the intersection does.
#pragma once

#include "platform/engine/component.h"
#include "traffic/traffic_support.h"

namespace traffic {

class ChowkSignalManager : public engine::Component {
  HW_COMPONENT(ChowkSignalManager)
 public:
  static constexpr int kThreeWay = 3;

  int signalChowkType = kThreeWay;  // 3: three-way (heads 0..2); anything else: four-way (0..3)
  float greenLightDelay = 0;        // s that heads 0 and 2 stay green
  float YellowLightDelay = 0;       // s of every yellow step
  float RedLightDelay = 0;          // s that heads 1 and 3 stay green

  void start() override;

 private:
  engine::Routine StartSignal();
  LogOnce missing_;
};

}  // namespace traffic
