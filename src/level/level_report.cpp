#include "level/level_report.h"

#include "front-end/mode_selection.h"
#include "monetisation/firebase_manager.h"

namespace level {

using monetisation::FireBaseManager;

std::string modeLabel() { return frontend::ModeSelection::FreeMoode ? "snow_mode" : "day_mode"; }

void reportLevelStart(int levelNumber) {
  if (FireBaseManager* analytics = FireBaseManager::Instance)
    analytics->AnalyticsLevelStart(kGameLabel, modeLabel(), levelNumber);
}

void reportLevelComplete(int levelNumber) {
  if (FireBaseManager* analytics = FireBaseManager::Instance)
    analytics->AnalyticsLevelComplete(kGameLabel, modeLabel(), levelNumber);
}

}  // namespace level
