/*
 * Plays the click, horn, indicator, door and radio sounds of a scene, asking the preference store
 * at each request whether effects or music are on. start() disables the sources of a muted group
 * once; after that the pause methods set the enabled flags from their argument alone. The horn and
 * the one-shot effects share source2, while the radio remembers its place in count between
 * presses.
 */
#include "game-state/sound_manager.h"

#include "game-state/pref_keys.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/prefs.h"

namespace gamestate {

void SoundManager::describe(engine::Describer<SoundManager>& d) {
  // The strings are separate from the member pointers, so renaming a member does not change the
  // name it is described under.
  d.field("source1", &SoundManager::source1)
      .field("source2", &SoundManager::source2)
      .field("buttonclick", &SoundManager::buttonclick)
      .field("HornSoundclip", &SoundManager::HornSoundclip)
      .field("blinksound", &SoundManager::blinksound)
      .field("radiosounds", &SoundManager::radiosounds)
      .field("count", &SoundManager::count)
      .field("busdoorOpen", &SoundManager::busdoorOpen)
      .field("uiSource", &SoundManager::uiSource)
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

bool SoundManager::effectsOn() const { return prefs().getInt(keys::sounds) != 1; }
// Only a stored 1 mutes; an absent key reads 0 and counts as on.
bool SoundManager::musicOn() const { return prefs().getInt(keys::music) != 1; }

void SoundManager::start() {
  if (!effectsOn() && source2) source2->setEnabled(false);
  if (!musicOn() && source1) source1->setEnabled(false);
  // Undoes the zero volume that an earlier pauseSounds(false) may have left on the listener.
  audio::AudioListener::setVolume(1);
}

void SoundManager::oneShot(audio::AudioClip* clip) {
  if (effectsOn() && source2 && clip) source2->playOneShot(clip);
}

void SoundManager::ButtonClickSound() {
  // On this path the click depends on source2, and so on whatever has disabled it.
  if (!uiSource) return oneShot(buttonclick);
  if (effectsOn() && buttonclick) uiSource->playOneShot(buttonclick);
}
void SoundManager::signalBlinkSounds() { oneShot(blinksound); }
void SoundManager::BusDoorOpenSound(bool) { oneShot(busdoorOpen); }

void SoundManager::HornSound() {
  if (!effectsOn() || !source2) return;
  // The clip is short; it repeats until the button is let go.
  source2->clip = HornSoundclip;
  source2->loop = true;
  source2->play();
}

void SoundManager::HornSoundoff() {
  if (!effectsOn() || !source2) return;
  source2->clip = HornSoundclip;
  source2->loop = false;
  source2->stop();
}

void SoundManager::RadioSounds() {
  if (!musicOn()) return;
  // With three clips, presses start clips 0, 1 and 2, the fourth only resets count, and the fifth
  // starts clip 0. An empty list never gets past the reset, so no index is read from it. The count
  // advances even without source1.
  if (count < static_cast<int>(radiosounds.size())) {
    if (source1) {
      source1->clip = radiosounds[static_cast<std::size_t>(count)];
      source1->play();
    }
    ++count;
  } else {
    count = 0;  // one silent press, then the first station again
  }
}

// Read the argument as "sounds on": false is the pausing call. uiSource is left out on purpose of
// the pause, so clicks can still play.
void SoundManager::pauseSounds(bool isPause) {
  if (source1) source1->setEnabled(isPause);
  if (source2) source2->setEnabled(isPause);
  audio::AudioListener::setVolume(isPause ? 1.0f : 0.0f);
}

// Leaves the listener's volume alone, unlike pauseSounds, so music stays audible.
void SoundManager::PauseSound(bool isStop) {
  if (source2) source2->setEnabled(isStop);
}

void SoundManager::PauseMusic(bool isStop) {
  if (source1) source1->setEnabled(isStop);
}

}  // namespace gamestate
