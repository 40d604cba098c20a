#include "game-state/pref_keys.h"

#include "platform/engine/prefs.h"

namespace gamestate {

namespace {
// Level and vehicle numbers are never negative in the game; a negative one keeps its sign
// so that no two numbers ever share a key.
std::string numbered(std::string_view prefix, int n, std::string_view suffix = {}) {
  std::string key(prefix);
  key += std::to_string(n);
  key += suffix;
  return key;
}
}  // namespace

std::string unlockLevelKey(int level) { return numbered("unlocklevelno", level); }

std::string vehicleLockKey(int vehicle) { return numbered(keys::vehicle, vehicle, "lock"); }

bool levelUnlocked(const engine::PrefStore& prefs, int level) {
  return prefs.getInt(unlockLevelKey(level)) == kOpen;
}

bool vehicleOwned(const engine::PrefStore& prefs, int vehicle) {
  return prefs.getInt(vehicleLockKey(vehicle)) == kOpen;
}

bool automaticTransmission(const engine::PrefStore& prefs) {
  return prefs.getInt(keys::transmission) == kAutomatic;
}

TrafficDensity trafficDensity(const engine::PrefStore& prefs) {
  switch (prefs.getInt(keys::traffic)) {
    case 1: return TrafficDensity::Light;
    case 2: return TrafficDensity::Off;
    default: return TrafficDensity::Normal;
  }
}

}  // namespace gamestate
