// Where sound goes: the mixer in a window, or a null device headless and in tests that
// keeps time for what it was asked to play but makes no sound. Voices are typed ids.
// Internal to platform/audio: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <memory>

namespace audio {

class AudioClip;

struct VoiceId {
  std::uint64_t value = 0;  // 0: no voice
  explicit operator bool() const { return value != 0; }
  bool operator==(const VoiceId&) const = default;
};

// Pitch factors the devices play: slower than 0.05 or faster than 4 is clamped (and a
// pitch of 0 or below would never end a voice).
inline float clampPitch(float p) {
  if (!(p > 0.05f)) return 0.05f;
  return p > 4.0f ? 4.0f : p;
}

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts the clip at a volume of 0..1 (the listener volume already applied) and a pitch
  // (playback-speed factor, > 0); an empty id when it cannot be played.
  virtual VoiceId start(const AudioClip& clip, float volume, bool loop, float pitch = 1) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual bool playing(VoiceId voice) const = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  // Changes the pitch of a playing voice (looping voices and those started off pitch 1).
  virtual void setPitch(VoiceId voice, float pitch) = 0;
  // Real seconds passed (the null device ends voices by it; the mixer keeps its own time).
  virtual void advance(float realSeconds) = 0;
  virtual bool real() const = 0;
};

std::unique_ptr<AudioDevice> makeNullAudioDevice();
// The SDL2_mixer device (stereo); null, with one information line, when no device can be
// opened (the system then plays on the null device).
std::unique_ptr<AudioDevice> makeMixerAudioDevice();

}  // namespace audio
