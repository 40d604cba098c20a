/*
 * Keeps the current quality level and a flag for a run-wide choice in two file-level variables
 * that all callers share. Only setQualityLevel() writes the level, and it clamps first, so
 * current() can index the preset list without a check.
 */
#include "platform/render/quality.h"

#include "platform/engine/log.h"

namespace render {

namespace {
int level = QualitySettings::kDefaultLevel;
bool runLevel = false;
}

const std::vector<QualityPreset>& QualitySettings::presets() {
  static const std::vector<QualityPreset> list = {
      {"Very Low", false, 0, 0, 0, 1},  {"Low", false, 0, 0, 0, 2},
      {"Medium", false, 0, 0, 0, 4},    {"High", false, 0, 0, 0, 4},
      {"Very High", true, 1024, 60, 4, 8, true}, {"Ultra", true, 2048, 90, 4, 16, true},
  };
  return list;
}

int QualitySettings::qualityLevel() { return level; }

void QualitySettings::setRunLevel(int l) {
  setQualityLevel(l);
  // The flag outlives later setQualityLevel() calls; clearRunLevel() drops it but keeps the level.
  runLevel = true;
}
bool QualitySettings::runLevelChosen() { return runLevel; }
void QualitySettings::clearRunLevel() { runLevel = false; }

void QualitySettings::setQualityLevel(int l) {
  int last = static_cast<int>(presets().size()) - 1;
  if (l < 0 || l > last) {
    engine::Log::info("quality level " + std::to_string(l) + " is not in the list; using " +
                      std::to_string(l < 0 ? 0 : last));
    l = l < 0 ? 0 : last;
  }
  level = l;
}

const QualityPreset& QualitySettings::current() { return presets()[static_cast<std::size_t>(level)]; }

}  // namespace render
