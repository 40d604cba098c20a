// SoundManager: the interface and cabin sounds of a scene through two sources, source 1 for
// music and the radio and source 2 for effects. It follows the "sounds" and "music" settings,
// read from the preference store at the moment of each use (1 = off).
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace level {

class SoundManager : public engine::Component {
  HW_COMPONENT(SoundManager)
 public:
  audio::AudioSource* source1 = nullptr;  // music and radio
  audio::AudioSource* source2 = nullptr;  // effects
  audio::AudioClip* buttonclick = nullptr;
  audio::AudioClip* HornSoundclip = nullptr;  // source 2's own clip, so a release can stop it
  audio::AudioClip* blinksound = nullptr;     // indicator click
  std::vector<audio::AudioClip*> radiosounds;  // stations, in the order the radio plays them
  int count = 0;                               // index of the next radio clip
  audio::AudioClip* busdoorOpen = nullptr;

  void start() override;

  void ButtonClickSound();
  void HornSound();
  void HornSoundoff();
  void signalBlinkSounds();
  void BusDoorOpenSound(bool temp);  // the argument is not used
  void RadioSounds();
  // true: both sources on and the listener at full volume; false: both off and muted.
  void pauseSounds(bool isPause);
  void PauseSound(bool isStop);  // enables (true) or disables (false) source 2
  void PauseMusic(bool isStop);  // enables (true) or disables (false) source 1

 private:
  bool effectsOn() const;
  bool musicOn() const;
  void playEffect(audio::AudioClip* clip);
};

}  // namespace level
