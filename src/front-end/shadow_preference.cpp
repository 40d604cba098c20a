/*
 * Maps the stored shadow choice to one of two quality presets on awake, or leaves the quality
 * alone.
 */
#include "front-end/shadow_preference.h"

#include "front-end/game_settings.h"
#include "game-state/pref_keys.h"
#include "platform/engine/prefs.h"
#include "platform/render/quality.h"

namespace frontend {

void ShadowPreference::describe(engine::Describer<ShadowPreference>&) {}
HW_REGISTER(ShadowPreference)

void ShadowPreference::awake() {
  if (!prefs().hasKey(gamestate::keys::shadows) || render::QualitySettings::runLevelChosen()) return;
  // Only 1 means on; another stored number, such as 0 or 2, selects the shadows-off preset.
  const bool on = prefs().getInt(gamestate::keys::shadows) == 1;
  render::QualitySettings::setQualityLevel(on ? GameSettings::kShadowsOnPreset : GameSettings::kShadowsOffPreset);
}

}  // namespace frontend
