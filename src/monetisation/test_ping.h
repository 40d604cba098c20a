// TestPing: a static connectivity probe for trying a device. It resolves the probe host,
// pings the first IPv4 address found and leaves the result in three static fields. The
// calls block the calling thread (two look-ups and one ping, up to about 10 s); the game's
// own connectivity test is the ad manager's reachability test.
//
// The class is never instantiated; it derives from Component only so that its static
// fields appear in the describe table the scenario runner and the scene dump read.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace monetisation {

class TestPing : public engine::Component {
  HW_COMPONENT(TestPing)
 public:
  TestPing() = delete;

  static bool status;         // result of the latest ping; false until one succeeded
  static bool isDone;         // set once DoPing has finished; never set back
  static std::string ipAdd;   // the IPv4 address DoPing resolved and pinged, or empty
  static std::string probeHost;  // a public host that answers look-ups and pings; a setting

  static void DoPing();
  static std::string GetIPAddress();
  static bool PingThis();
};

}  // namespace monetisation
