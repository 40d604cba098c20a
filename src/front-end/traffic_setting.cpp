/*
 * Keeps no copy of the traffic choice: both the label and the next step are worked out from the
 * stored preference, so the row is right again whenever it is enabled.
 */
#include "front-end/traffic_setting.h"

#include "game-state/pref_keys.h"
#include "platform/engine/prefs.h"
#include "platform/ui/graphic.h"

namespace frontend {

using gamestate::TrafficDensity;

namespace {
const char* nameOf(TrafficDensity d) {
  switch (d) {
    case TrafficDensity::Light: return "LIGHT";
    case TrafficDensity::Off: return "OFF";
    default: return "NORMAL";
  }
}
}  // namespace

void TrafficSetting::describe(engine::Describer<TrafficSetting>& d) {
  d.field("label", &TrafficSetting::label).operation("TrafficNext", &TrafficSetting::TrafficNext);
}
HW_REGISTER(TrafficSetting)

void TrafficSetting::onEnable() { show(); }

void TrafficSetting::show() {
  if (label) label->text = nameOf(gamestate::trafficDensity(prefs()));
}

void TrafficSetting::TrafficNext() {
  // Relies on the enumerators being numbered 0 to 2. From Off, (2 + 1) % 3 gives 0, which is
  // Normal.
  const int next = (static_cast<int>(gamestate::trafficDensity(prefs())) + 1) % 3;
  prefs().setInt(gamestate::keys::traffic, next);
  show();
}

}  // namespace frontend
