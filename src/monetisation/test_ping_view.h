// TestPingView: the ad test panel's ping button and answer line. A press says "Pinging …"
// at once, runs the connectivity probe (TestPing::DoPing, which blocks for up to about 10 s)
// on the frame after that line is drawn, and then shows what the probe found.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace monetisation {

class TestPingView : public engine::Component {
  HW_COMPONENT(TestPingView)
 public:
  ui::Text* answer = nullptr;
  bool pinging = false;  // a probe is under way; further presses wait for it

  void Ping();

  // The line for a finished probe: the look-up's failure when it had one, else the address
  // and whether it answered.
  static std::string describeResult(const std::string& lookupFailure);

 private:
  engine::Routine probe();
};

}  // namespace monetisation
