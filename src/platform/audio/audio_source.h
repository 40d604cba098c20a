// A component that plays clips: its own clip (play, stop, loop, isPlaying) and one-shots
// laid over whatever plays. A disabled or inactive source plays nothing, and disabling it
// stops what it was playing. Sound runs in real time: a time scale of 0 does not pause it.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/component.h"

namespace audio {

class AudioSystem;

class AudioSource : public engine::Component {
  HW_COMPONENT(AudioSource)
 public:
  AudioClip* clip = nullptr;
  bool playOnAwake = false;  // play the clip each time the source becomes active and enabled
  bool loop = false;
  float volume = 1;  // 0..1, times the listener volume
  bool ignoreListenerVolume = false;  // heard while the listener is muted (interface clicks)
  float pitch = 1;   // playback-speed factor (0.05..4), for one-shots too; follows changes while
                     // the clip plays (the engine's revs)

  // Starts the clip from its beginning (stopping the clip that played before).
  void play();
  // Plays a clip once over whatever plays; it does not replace the source's clip.
  void playOneShot(AudioClip* oneShot, float volumeScale = 1);
  // Stops the clip and every one-shot of this source.
  void stop();
  // Whether the source's own clip is playing (one-shots do not count).
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void lateUpdate() override;

 private:
  AudioSystem* system() const;
  void stopAll();

  VoiceId main_;
  std::vector<VoiceId> oneShots_;
  float appliedVolume_ = 1;
  float appliedPitch_ = 1;
};

}  // namespace audio
