// The silent device: voices last their clip's length in real time, divided by their pitch
// (loops until stopped).
#include <unordered_map>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"

namespace audio {

namespace {

class NullAudioDevice : public AudioDevice {
 public:
  VoiceId start(const AudioClip& clip, float, bool loop, float pitch) override {
    VoiceId id{++next_};
    voices_[id.value] = {loop ? -1.0 : static_cast<double>(clip.length()), pitch};
    return id;
  }
  void stop(VoiceId v) override { voices_.erase(v.value); }
  bool playing(VoiceId v) const override { return voices_.count(v.value) != 0; }
  void setVolume(VoiceId, float) override {}
  void setPitch(VoiceId v, float pitch) override {
    if (auto it = voices_.find(v.value); it != voices_.end()) it->second.pitch = pitch;
  }
  void advance(float dt) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      Voice& v = it->second;
      if (v.remaining >= 0) {
        v.remaining -= static_cast<double>(dt) * v.pitch;  // a faster voice ends sooner
        if (v.remaining <= 0) {
          it = voices_.erase(it);
          continue;
        }
      }
      ++it;
    }
  }
  bool real() const override { return false; }

 private:
  struct Voice {
    double remaining;  // s of the clip left; negative: loops until stopped
    float pitch = 1;
  };
  std::uint64_t next_ = 0;
  std::unordered_map<std::uint64_t, Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioDevice> makeNullAudioDevice() { return std::make_unique<NullAudioDevice>(); }

}  // namespace audio
