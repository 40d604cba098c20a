/*
 * Plays interface, horn and radio sounds through two sources. The playing methods check the
 * matching setting first and then need their source to be set. Short effects share one path as
 * one-shots, while the horn and the radio load a clip into their source and play that. The pause
 * methods switch the sources themselves.
 */
#include "level/sound_manager.h"

#include "game-state/pref_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/prefs.h"

namespace level {

namespace {
// Any value other than this one counts as on.
constexpr int kOff = 1;  // "sounds" / "music" value that switches them off

void enable(audio::AudioSource* source, bool on) {
  if (source) source->setEnabled(on);
}
}  // namespace

bool SoundManager::effectsOn() const { return prefs().getInt(gamestate::keys::sounds) != kOff; }
bool SoundManager::musicOn() const { return prefs().getInt(gamestate::keys::music) != kOff; }

// Only switches sources off: with a setting on, its source keeps the state the scene gave it. The
// listener volume is set through a static call and not held by this component, so it is put back
// to 1 in case an earlier pauseSounds(false) left it at 0.
void SoundManager::start() {
  if (!effectsOn()) enable(source2, false);
  if (!musicOn()) enable(source1, false);
  audio::AudioListener::setVolume(1);
}

// Common path of the short effects. A missing source or clip makes the call do nothing.
void SoundManager::playEffect(audio::AudioClip* clip) {
  if (!effectsOn() || !source2 || !clip) return;
  source2->playOneShot(clip);
}

void SoundManager::ButtonClickSound() { playEffect(buttonclick); }
void SoundManager::signalBlinkSounds() { playEffect(blinksound); }
void SoundManager::BusDoorOpenSound(bool /*temp*/) { playEffect(busdoorOpen); }

void SoundManager::HornSound() {
  if (!effectsOn() || !source2) return;
  // The horn is played as the source's own clip and not as a one-shot, which gives HornSoundoff
  // something to stop when the button is let go.
  source2->clip = HornSoundclip;
  source2->play();
}

void SoundManager::HornSoundoff() {
  if (!effectsOn() || !source2) return;
  source2->clip = HornSoundclip;
  source2->stop();
}

void SoundManager::RadioSounds() {
  if (!musicOn()) return;
  // One press past the last station plays nothing new; the next starts again from the first.
  if (count < static_cast<int>(radiosounds.size())) {
    if (source1) {
      source1->clip = radiosounds[static_cast<std::size_t>(count)];
      source1->play();
    }
    // The index moves on even without a source. With three stations the third press leaves it at
    // 3, so the fourth takes the other branch and resets it to 0.
    ++count;
  } else {
    count = 0;
  }
}

void SoundManager::pauseSounds(bool isPause) {
  enable(source1, isPause);
  enable(source2, isPause);
  audio::AudioListener::setVolume(isPause ? 1.0f : 0.0f);
}

// Unlike pauseSounds, these two leave the listener volume alone and touch one source each.
void SoundManager::PauseSound(bool isStop) { enable(source2, isStop); }
void SoundManager::PauseMusic(bool isStop) { enable(source1, isStop); }

void SoundManager::describe(engine::Describer<SoundManager>& d) {
  d.field("source1", &SoundManager::source1)
      .field("source2", &SoundManager::source2)
      .field("buttonclick", &SoundManager::buttonclick)
      .field("HornSoundclip", &SoundManager::HornSoundclip)
      .field("blinksound", &SoundManager::blinksound)
      .field("radiosounds", &SoundManager::radiosounds)
      .field("count", &SoundManager::count)
      .field("busdoorOpen", &SoundManager::busdoorOpen)
      .operation("ButtonClickSound", &SoundManager::ButtonClickSound)
      .operation("HornSound", &SoundManager::HornSound)
      .operation("HornSoundoff", &SoundManager::HornSoundoff)
      .operation("signalBlinkSounds", &SoundManager::signalBlinkSounds)
      .operation("BusDoorOpenSound", &SoundManager::BusDoorOpenSound)
      .operation("RadioSounds", &SoundManager::RadioSounds)
      .operation("pauseSounds", &SoundManager::pauseSounds)
      .operation("PauseSound", &SoundManager::PauseSound)
      .operation("PauseMusic", &SoundManager::PauseMusic);
}

HW_REGISTER(SoundManager)

}  // namespace level
