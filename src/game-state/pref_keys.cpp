/*
 * Builds the preference-store keys for numbered levels and vehicles, and turns stored numbers into
 * values the game can use directly. The lock checks go through the same key builders, so a key's
 * spelling is decided in one place. Several readers replace an unusable number with a default
 * instead of reporting it, and addCash is the one function here that writes.
 */
#include "game-state/pref_keys.h"

#include <algorithm>
#include <limits>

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

std::string bestTimeKey(int level, bool freeMode) { return numbered(freeMode ? "freebesttime" : "besttime", level); }

// Shares its prefix with the chosen-vehicle key, so changing keys::vehicle would also rename the
// lock keys and lose the stored purchases.
std::string vehicleLockKey(int vehicle) { return numbered(keys::vehicle, vehicle, "lock"); }

bool levelUnlocked(const engine::PrefStore& prefs, int level) {
  return prefs.getInt(unlockLevelKey(level)) == kOpen;
}

bool vehicleOwned(const engine::PrefStore& prefs, int vehicle) {
  return prefs.getInt(vehicleLockKey(vehicle)) == kOpen;
}

int transmissionSetting(const engine::PrefStore& prefs) {
  return prefs.getInt(keys::transmission, defaults::transmission);
}

bool automaticTransmission(const engine::PrefStore& prefs) { return transmissionSetting(prefs) == kAutomatic; }

TrafficDensity trafficDensity(const engine::PrefStore& prefs) {
  switch (prefs.getInt(keys::traffic)) {
    case 1: return TrafficDensity::Light;
    case 2: return TrafficDensity::Off;
    default: return TrafficDensity::Normal;
  }
}

int levelToPlay(const engine::PrefStore& prefs) {
  const int level = prefs.getInt(keys::levelNo);
  // An absent key reads 0 and so gives level 1, as does a stored 16.
  return level >= 1 && level <= kLevelCount ? level : 1;
}

int chosenVehicle(const engine::PrefStore& prefs, int truckCount) {
  const int vehicle = prefs.getInt(keys::vehicle);
  // Truck 0 is returned without looking at its lock key, so an empty store still yields a truck.
  // With truckCount 5, a stored 5 gives 0, and a stored 3 gives 3 only if vehicle3lock holds 1.
  return vehicle > 0 && vehicle < truckCount && vehicleOwned(prefs, vehicle) ? vehicle : 0;
}

void addCash(engine::PrefStore& prefs, int amount) {
  // Added in 64 bits because an int sum could overflow: 2147483000 plus 1000 is held exactly here,
  // then stored as 2147483647.
  long long sum = static_cast<long long>(prefs.getInt(keys::cash)) + amount;
  sum = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  prefs.setInt(keys::cash, static_cast<int>(sum));
}

}  // namespace gamestate
