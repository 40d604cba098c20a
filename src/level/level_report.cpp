/*
 * Passes a level's start and completion on to the analytics manager, choosing the mode label from
 * the free-mode flag as it stands when the report is made.
 */
#include "level/level_report.h"

#include "game-state/run_mode.h"
#include "monetisation/firebase_manager.h"

namespace level {

using monetisation::FireBaseManager;

std::string modeLabel() { return gamestate::freeMode ? "snow_mode" : "day_mode"; }

void reportLevelStart(int levelNumber) {
  // Instance is looked up on each call, so no pointer is kept between reports.
  if (FireBaseManager* analytics = FireBaseManager::Instance)
    analytics->AnalyticsLevelStart(kGameLabel, modeLabel(), levelNumber);
}

void reportLevelComplete(int levelNumber) {
  if (FireBaseManager* analytics = FireBaseManager::Instance)
    analytics->AnalyticsLevelComplete(kGameLabel, modeLabel(), levelNumber);
}

}  // namespace level
