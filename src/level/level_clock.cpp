#include "level/level_clock.h"

#include <cmath>
#include <cstdio>

#include "game-state/constants.h"
#include "game-state/pref_keys.h"
#include "game-state/run_mode.h"
#include "level/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs.h"
#include "platform/ui/graphic.h"

namespace level {

using gamestate::Constants;

void LevelClock::describe(engine::Describer<LevelClock>& d) {
  d.field("clockText", &LevelClock::clockText)
      .field("completeDialog", &LevelClock::completeDialog)
      .field("timeText", &LevelClock::timeText)
      .field("bestText", &LevelClock::bestText)
      .field("elapsed", &LevelClock::elapsed)
      .field("recorded", &LevelClock::recorded);
}
HW_REGISTER(LevelClock)

std::string LevelClock::format(float seconds) {
  const long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02ld:%02ld", whole / 60, whole % 60);
  return buffer;
}

void LevelClock::update() {
  // Scaled time: nothing is added while paused, on the full map or once the level is over.
  if (Constants::starttime && !Constants::LevelOver) elapsed += engine().time().deltaTime;
  if (clockText) clockText->text = format(elapsed);
  if (!recorded && Constants::LevelOver && completeDialog && completeDialog->activeInHierarchy()) record();
}

void LevelClock::record() {
  recorded = true;
  const std::string key = gamestate::bestTimeKey(LevelManager::LevelNumber, gamestate::freeMode);
  const float best = prefs().getFloat(key);
  // Absent reads 0: no best yet. A stored value that is no time at all counts as none.
  const bool none = !(best > 0) || !std::isfinite(best);
  const bool newBest = none || elapsed < best;
  if (newBest) prefs().setFloat(key, elapsed);
  if (timeText) timeText->text = "Time " + format(elapsed);
  if (bestText) bestText->text = newBest ? "Best " + format(elapsed) + "  New best!" : "Best " + format(best);
}

}  // namespace level
