// The level's analytics reports: start and completion, each with the game label, the mode
// label of the current run and the level number. Skipped when there is no analytics
// manager, so a level runs the same without one.
#pragma once

#include <string>

namespace level {

inline constexpr const char* kGameLabel = "haulwise";

// "snow_mode" in free mode, "day_mode" in career mode.
std::string modeLabel();

void reportLevelStart(int levelNumber);
void reportLevelComplete(int levelNumber);

}  // namespace level
