// The preference-store keys of saved progress and settings, in one place, with the
// helpers that build the numbered key families and read the values the way every screen
// reads them (an absent key reads 0).
#pragma once

#include <string>
#include <string_view>

namespace engine {
class PrefStore;
}  // namespace engine

namespace gamestate {

namespace keys {
inline constexpr std::string_view levelNo = "levelno";        // level to play, from 1
inline constexpr std::string_view vehicle = "vehicle";        // chosen vehicle index, from 0
inline constexpr std::string_view cash = "cash";              // in-game money
inline constexpr std::string_view rateUsCounter = "rateuscounter";  // -1: never ask again
inline constexpr std::string_view sounds = "sounds";          // 0 on, 1 off
inline constexpr std::string_view music = "music";            // 0 on, 1 off
inline constexpr std::string_view tiltSens = "tiltsens";      // float, tilt steering factor
inline constexpr std::string_view transmission = "transmission";  // 1 automatic, 2 manual
inline constexpr std::string_view shadows = "shadows";        // 0 off, 1 on
inline constexpr std::string_view traffic = "traffic";        // 0 normal, 1 light, 2 off
inline constexpr std::string_view hideFps = "hidefps";        // 0 frame rate shown, 1 hidden (F3)
}  // namespace keys

// Values the settings panel writes for settings that are still absent.
namespace defaults {
inline constexpr int sounds = 0;
inline constexpr int music = 0;
inline constexpr float tiltSens = 1.0f;
inline constexpr int transmission = 1;
inline constexpr int shadows = 0;
}  // namespace defaults

inline constexpr int kOpen = 1;           // value of an unlock or vehicle-lock key that opens it
inline constexpr int kAutomatic = 1;      // "transmission" value for automatic
inline constexpr int kRateUsNever = -1;   // "rateuscounter" once the player accepted
inline constexpr int kLevelCount = 15;    // levels 1..15

// "unlocklevelno" followed by the level number in decimal: unlocklevelno2 for level 2.
std::string unlockLevelKey(int level);
// The best completion time of a level, in seconds of game time (a float; absent reads 0,
// no best yet): "besttime" and the level number in career mode (besttime3), "freebesttime"
// and the number in free mode.
std::string bestTimeKey(int level, bool freeMode);
// "vehicle", the vehicle index in decimal, "lock": vehicle0lock for the first vehicle.
std::string vehicleLockKey(int vehicle);

// Level N is open only when its key holds exactly 1; absent or any other value is locked.
bool levelUnlocked(const engine::PrefStore& prefs, int level);
// Vehicle N is owned only when its lock key holds exactly 1.
bool vehicleOwned(const engine::PrefStore& prefs, int vehicle);
// How much traffic a level starts with: absent or 0 normal, 1 light (every second car),
// 2 off (no cars; the signals still cycle). Any other value reads as normal.
enum class TrafficDensity { Normal = 0, Light = 1, Off = 2 };
TrafficDensity trafficDensity(const engine::PrefStore& prefs);

// The stored transmission; absent reads as automatic, the settings panel's own default, so
// the box a new player drives is the one the panel shows when first opened.
int transmissionSetting(const engine::PrefStore& prefs);
// Automatic when "transmission" holds 1 or is absent; any other value is manual.
bool automaticTransmission(const engine::PrefStore& prefs);

// Stored values as the game uses them, whatever the file holds: a "levelno" outside
// 1..kLevelCount is level 1; a "vehicle" outside the catalogue or not owned is truck 0 (the
// garage stores the truck it shows, bought or not).
int levelToPlay(const engine::PrefStore& prefs);
int chosenVehicle(const engine::PrefStore& prefs, int truckCount);
// Adds to "cash", stopping at the largest (or smallest) amount an int holds.
void addCash(engine::PrefStore& prefs, int amount);

}  // namespace gamestate
