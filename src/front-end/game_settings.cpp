/*
 * Keeps the settings panel, the preference store and the running sound and quality settings in
 * step. On awake the missing preferences are filled in first, then the stored values are applied
 * through the show methods, which write no preferences themselves. The button operations use those
 * same show methods and then store the new value. The stored numbers do not all point the same
 * way: 1 means off for sounds and music, but on for shadows.
 */
#include "front-end/game_settings.h"

#include <string>

#include "game-state/pref_keys.h"
#include "game-state/screen_actions.h"
#include "game-state/sound_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/render/quality.h"
#include "platform/ui/slider.h"

namespace frontend {

namespace keys = gamestate::keys;
namespace defaults = gamestate::defaults;

namespace {

// The toggles store 0 or 1: flips the stored value, shows the new one, then stores it.
template <class Show>
void flipStored(engine::PrefStore& p, std::string_view key, const char* what, Show show) {
  // Anything other than 1 becomes 1, so a stray value such as 7 goes to 1 on the first press and
  // then alternates between 0 and 1.
  const int stored = p.getInt(key);
  engine::Log::info(std::string(what) + " pref in fun: " + std::to_string(stored));
  const int next = stored == 1 ? 0 : 1;
  show(next);
  p.setInt(key, next);
}

}  // namespace

void GameSettings::describe(engine::Describer<GameSettings>& d) {
  d.field("sound", &GameSettings::sound)
      .field("soundActive", &GameSettings::soundActive)
      .field("soundInActive", &GameSettings::soundInActive)
      .field("musicActive", &GameSettings::musicActive)
      .field("musicInActive", &GameSettings::musicInActive)
      .field("tiltslider", &GameSettings::tiltslider)
      .field("Manual", &GameSettings::Manual)
      .field("Automatic", &GameSettings::Automatic)
      .field("ShadowOn", &GameSettings::ShadowOn)
      .field("ShadowOff", &GameSettings::ShadowOff)
      .operation("soundNext", &GameSettings::soundNext)
      .operation("MusicNext", &GameSettings::MusicNext)
      .operation("TiltSensitivity", &GameSettings::TiltSensitivity)
      .operation("TransmissionControl", &GameSettings::TransmissionControl)
      .operation("ShadowNext", &GameSettings::ShadowNext);
}
HW_REGISTER(GameSettings)

void GameSettings::SetDefaultPrefs() {
  // Each key is checked by itself, so a preference added later gets its default without touching
  // the ones the player has already set.
  engine::PrefStore& p = prefs();
  if (!p.hasKey(keys::sounds)) p.setInt(keys::sounds, defaults::sounds);
  if (!p.hasKey(keys::music)) p.setInt(keys::music, defaults::music);
  // Tests the value rather than the key's presence, so a stored number that is not finite is
  // replaced too.
  if (!p.finiteFloat(keys::tiltSens)) p.setFloat(keys::tiltSens, defaults::tiltSens);
  if (!p.hasKey(keys::transmission)) p.setInt(keys::transmission, defaults::transmission);
  if (!p.hasKey(keys::shadows)) {
    p.setInt(keys::shadows, defaults::shadows);
    render::QualitySettings::setQualityLevel(kShadowsOffPreset);
  }
}

// Sets the icon pair and the effects source together. The icons still change when no sound manager
// is set.
void GameSettings::showEffects(bool on) {
  gamestate::setShown(soundActive, on);
  gamestate::setShown(soundInActive, !on);
  if (sound && sound->source2) sound->source2->setEnabled(on);
}

void GameSettings::showMusic(bool on) {
  gamestate::setShown(musicActive, on);
  gamestate::setShown(musicInActive, !on);
  if (sound && sound->source1) sound->source1->setEnabled(on);
}

// The quality level is set through QualitySettings, not on this panel, so the call reaches beyond
// the two icons.
void GameSettings::showShadows(bool on) {
  gamestate::setShown(ShadowOn, on);
  gamestate::setShown(ShadowOff, !on);
  render::QualitySettings::setQualityLevel(on ? kShadowsOnPreset : kShadowsOffPreset);
}

void GameSettings::showTransmission(bool automatic) {
  gamestate::setShown(Automatic, automatic);
  gamestate::setShown(Manual, !automatic);
}

void GameSettings::awake() {
  // Has to come before the reads below, which take whatever is in the store.
  SetDefaultPrefs();
  const engine::PrefStore& p = prefs();
  // Only an exact 1 silences sounds or music, while only an exact 1 turns shadows on.
  showEffects(p.getInt(keys::sounds) != 1);
  showMusic(p.getInt(keys::music) != 1);
  showShadows(p.getInt(keys::shadows) == 1);
  // Showing the stored value is not a change: nothing is written back.
  if (tiltslider) tiltslider->setValueWithoutNotify(p.getFloat(keys::tiltSens));
  showTransmission(gamestate::automaticTransmission(p));
}

// The new value arrives as the stored number, so 0 has to be turned into "on" here; ShadowNext
// tests for 1 instead.
void GameSettings::soundNext() {
  flipStored(prefs(), keys::sounds, "sound", [this](int next) { showEffects(next == 0); });
}

void GameSettings::MusicNext() {
  flipStored(prefs(), keys::music, "music", [this](int next) { showMusic(next == 0); });
}

// Without a slider the stored sensitivity stays as it was.
void GameSettings::TiltSensitivity() {
  if (tiltslider) prefs().setFloat(keys::tiltSens, tiltslider->value());
}

void GameSettings::TransmissionControl() {
  engine::Log::info("trans pref in fun: " + std::to_string(prefs().getInt(keys::transmission)));
  // Decided by the icon on show, not by the stored value.
  const bool toAutomatic = gamestate::isShown(Manual);
  // The icon was read into toAutomatic beforehand, because this call swaps the icons and a later
  // read would give the opposite answer.
  showTransmission(toAutomatic);
  // Manual is stored as 2, not 0, so this setting cannot go through flipStored.
  prefs().setInt(keys::transmission, toAutomatic ? gamestate::kAutomatic : kManual);
}

void GameSettings::ShadowNext() {
  flipStored(prefs(), keys::shadows, "shadows", [this](int next) { showShadows(next == 1); });
}

}  // namespace frontend
