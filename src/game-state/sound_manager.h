// SoundManager: the interface and cabin sounds of a scene through two audio sources, source 1
// for music and the radio, source 2 for effects (click, horn, indicator, bus door). It reads
// "sounds" and "music" (1 = off) from the preference store each time it plays. Button
// clicks go to a third, interface source when the scene has one: it ignores the muted
// listener and the pause, so a button pressed in a paused level is still heard.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace gamestate {

class SoundManager : public engine::Component {
  HW_COMPONENT(SoundManager)
 public:
  audio::AudioSource* source1 = nullptr;  // music and radio
  audio::AudioSource* source2 = nullptr;  // effects
  audio::AudioClip* buttonclick = nullptr;
  audio::AudioClip* HornSoundclip = nullptr;  // played as source 2's own clip, so it can stop
  audio::AudioClip* blinksound = nullptr;
  std::vector<audio::AudioClip*> radiosounds;  // in the order the radio button plays them
  int count = 0;                               // index of the next radio clip
  audio::AudioClip* busdoorOpen = nullptr;
  audio::AudioSource* uiSource = nullptr;  // clicks; may be absent (then source 2)

  void start() override;

  void ButtonClickSound();
  void HornSound();
  void HornSoundoff();
  void signalBlinkSounds();
  void BusDoorOpenSound(bool temp);  // the argument is not used
  void RadioSounds();
  // true: both sources on and the listener at full volume; false: both off and muted.
  void pauseSounds(bool isPause);
  void PauseSound(bool isStop);  // enables (true) or disables source 2
  void PauseMusic(bool isStop);  // enables (true) or disables source 1

 private:
  bool effectsOn() const;
  bool musicOn() const;
  void oneShot(audio::AudioClip* clip);
};

}  // namespace gamestate
