// The sound system: owns the device (the mixer in a window, the null device headless),
// applies the listener volume, and records every clip started, by source, so tests and
// scenarios can ask what was played.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/engine/system.h"

namespace engine {
class Engine;
}  // namespace engine

namespace audio {

class AudioClip;
class AudioSource;

struct PlayRecord {
  std::string clip;                     // the clip's asset name
  std::string source;                   // path of the source's object, "/Root/Child"
  const AudioSource* sourceComponent;   // for identity only; may be gone by now
  bool oneShot = false;
  bool loop = false;
  float volume = 1;          // the source's volume (times the one-shot scale)
  float pitch = 1;
  float listenerVolume = 1;  // the listener volume when it started (1 for a source that ignores it)
  std::uint64_t frame = 0;
};

class AudioSystem : public engine::System {
 public:
  AudioSystem(engine::Engine& engine, std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  // The engine's sound system; a null-device one is added when none was installed (tests).
  // Install it before the first frame so no hook adds a system while systems run.
  static AudioSystem& of(engine::Engine& engine);

  AudioDevice& device() { return *device_; }
  bool realDevice() const { return device_->real(); }

  // Used by AudioSource.
  VoiceId play(const AudioSource& source, const AudioClip& clip, float volume, bool loop, bool oneShot,
               float pitch = 1);
  void stop(VoiceId voice);
  bool playing(VoiceId voice) const;
  void setVolume(VoiceId voice, float volume);
  void setPitch(VoiceId voice, float pitch);
  // Voices started and not yet known to have ended.
  std::size_t voiceCount() const { return voices_.size(); }

  // ---- The record -----------------------------------------------------------------------
  // Clips started so far (ever); a mark is such a count.
  std::size_t total() const { return dropped_ + records_.size(); }
  // Records at or after the mark that are still kept (oldest are dropped past a limit).
  std::vector<const PlayRecord*> since(std::size_t mark) const;
  // How many times the clip started since the mark.
  int count(std::string_view clip, std::size_t mark = 0) const;
  void clearRecord();

  void endFrame(engine::Engine& engine) override;

 private:
  struct Voice {
    float volume = 1;  // the voice's own volume
    bool ignoresListener = false;
  };
  static float listenerFor(const Voice& voice);
  void applyListenerVolume();

  engine::Engine& engine_;
  std::unique_ptr<AudioDevice> device_;
  std::unordered_map<std::uint64_t, Voice> voices_;  // live voices
  float listenerApplied_ = 1;
  std::deque<PlayRecord> records_;
  std::size_t dropped_ = 0;
};

// The system for this run: the mixer in a window (the null device when it cannot open one),
// the null device headless — headless never opens an audio device.
std::unique_ptr<AudioSystem> makeAudioSystem(engine::Engine& engine, bool headless);
// Adds it to the engine (start-up).
void installAudio(engine::Engine& engine, bool headless);

}  // namespace audio
