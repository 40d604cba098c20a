// The SDL2_mixer device: one stereo output, a mixer channel per voice, clips decoded once.
// Looping voices and voices off pitch 1 are resampled by us: their channel plays silence
// and a channel effect writes the clip into it at the voice's pitch, so the pitch can follow
// the engine's revs smoothly while the loop plays on.
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/engine/log.h"

namespace audio {

namespace {

constexpr int kFrequency = 44100;  // Hz
constexpr int kChunkSize = 1024;   // sample frames per mixer callback (~23 ms)
constexpr int kChannels = 32;      // voices at once

int mixVolume(float v) {
  if (!(v > 0)) return 0;
  if (v > 1) v = 1;
  return static_cast<int>(v * MIX_MAX_VOLUME + 0.5f);
}

// A resampled voice. The audio thread reads it inside the channel effect; the main thread
// only swaps the pitch and reads whether it ended.
struct Resampled {
  const Sint16* samples = nullptr;  // interleaved, in the device's format
  std::size_t frames = 0;
  int channels = 2;
  bool loop = false;
  double position = 0;  // frames; audio thread only
  std::atomic<float> pitch{1};
  std::atomic<bool> ended{false};
};

void SDLCALL resampleEffect(int, void* stream, int len, void* udata) {
  auto* v = static_cast<Resampled*>(udata);
  auto* out = static_cast<Sint16*>(stream);
  const int ch = v->channels;
  const std::size_t outFrames = static_cast<std::size_t>(len) / sizeof(Sint16) / static_cast<std::size_t>(ch);
  const double step = v->pitch.load(std::memory_order_relaxed);
  const double frames = static_cast<double>(v->frames);
  for (std::size_t i = 0; i < outFrames; ++i) {
    if (v->position >= frames) {
      if (v->loop && frames > 0) {
        v->position = std::fmod(v->position, frames);
      } else {
        v->ended.store(true, std::memory_order_relaxed);
        for (int c = 0; c < ch; ++c) out[i * ch + c] = 0;
        continue;
      }
    }
    std::size_t a = static_cast<std::size_t>(v->position);
    std::size_t b = a + 1 < v->frames ? a + 1 : (v->loop ? 0 : a);
    float t = static_cast<float>(v->position - static_cast<double>(a));
    for (int c = 0; c < ch; ++c) {
      float s = v->samples[a * ch + c] * (1 - t) + v->samples[b * ch + c] * t;
      out[i * ch + c] = static_cast<Sint16>(s);
    }
    v->position += step;
  }
}

class MixerAudioDevice : public AudioDevice {
 public:
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      engine::Log::info(std::string("audio: no sound device, playing silently (") + SDL_GetError() + ")");
      return false;
    }
    sdlStarted_ = true;
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kChunkSize, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) != 0) {
      // A machine without sound is not a fault of the game: one line, then silence.
      engine::Log::info(std::string("audio: no sound device, playing silently (") + Mix_GetError() + ")");
      return false;
    }
    mixerOpen_ = true;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    resampling_ = format == AUDIO_S16SYS && channels > 0;
    outChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    slots_.resize(kChannels);
    silence_.assign(static_cast<std::size_t>(kChunkSize) * 2 * sizeof(Sint16) * 2, 0);
    silentChunk_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    return true;
  }

  ~MixerAudioDevice() override {
    if (mixerOpen_) {
      Mix_HaltChannel(-1);  // also removes the channel effects
      for (auto& [clip, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
      if (silentChunk_) Mix_FreeChunk(silentChunk_);
      Mix_CloseAudio();
    }
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  VoiceId start(const AudioClip& clip, float volume, bool loop, float pitch) override {
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return {};
    bool resample = resampling_ && silentChunk_ && (loop || pitch != 1);
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= static_cast<int>(slots_.size())) return {};
    // A stopped channel has lost its effects already; clearing them again costs nothing
    // and guarantees no effect of an older voice runs on this one.
    Mix_UnregisterAllEffects(channel);
    std::unique_ptr<Resampled> voice;
    if (resample) {
      voice = std::make_unique<Resampled>();
      voice->samples = reinterpret_cast<const Sint16*>(chunk->abuf);
      voice->channels = outChannels_;
      voice->frames = chunk->alen / sizeof(Sint16) / static_cast<std::size_t>(outChannels_);
      voice->loop = loop;
      voice->pitch = clampPitch(pitch);
      // The effect goes on before the channel starts, so no buffer of it is mixed without.
      if (Mix_RegisterEffect(channel, resampleEffect, nullptr, voice.get()) == 0) return {};
      if (Mix_PlayChannel(channel, silentChunk_, -1) < 0) {
        Mix_UnregisterAllEffects(channel);
        return {};
      }
    } else if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
      return {};
    }
    Mix_Volume(channel, mixVolume(volume));
    VoiceId id{++next_};
    Slot& slot = slots_[static_cast<std::size_t>(channel)];
    slot.owner = id.value;
    slot.resampled = std::move(voice);  // the old one's effect went when its channel stopped
    return id;
  }

  void stop(VoiceId v) override {
    if (int ch = channelOf(v); ch >= 0) Mix_HaltChannel(ch);
  }
  bool playing(VoiceId v) const override {
    int ch = channelOf(v);
    if (ch < 0 || Mix_Playing(ch) == 0) return false;
    const auto& r = slots_[static_cast<std::size_t>(ch)].resampled;
    return !r || !r->ended.load(std::memory_order_relaxed);
  }
  void setVolume(VoiceId v, float volume) override {
    if (int ch = channelOf(v); ch >= 0) Mix_Volume(ch, mixVolume(volume));
  }
  void setPitch(VoiceId v, float pitch) override {
    int ch = channelOf(v);
    if (ch < 0) return;
    if (auto& r = slots_[static_cast<std::size_t>(ch)].resampled) r->pitch = clampPitch(pitch);
  }
  void advance(float) override {
    // A resampled voice that reached its end still holds a channel playing silence.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      auto& r = slots_[i].resampled;
      if (r && r->ended.load(std::memory_order_relaxed) && Mix_Playing(static_cast<int>(i)))
        Mix_HaltChannel(static_cast<int>(i));
    }
  }
  bool real() const override { return true; }

 private:
  struct Slot {
    std::uint64_t owner = 0;  // the last voice started on the channel; older ids are over
    std::unique_ptr<Resampled> resampled;
  };

  int channelOf(VoiceId v) const {
    if (!v) return -1;
    for (std::size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].owner == v.value) return static_cast<int>(i);
    return -1;
  }

  Mix_Chunk* chunkFor(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.bytes().empty()) {
      SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
      chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!chunk)
        engine::Log::error("sound clip '" + clip.name() + "': " + clip.path() + ": " + Mix_GetError());
    }
    chunks_[&clip] = chunk;  // a failed load is not retried every time it is played
    return chunk;
  }

  bool sdlStarted_ = false;
  bool mixerOpen_ = false;
  bool resampling_ = false;
  int outChannels_ = 2;
  std::uint64_t next_ = 0;
  std::vector<Slot> slots_;
  std::map<const AudioClip*, Mix_Chunk*> chunks_;
  std::vector<Uint8> silence_;
  Mix_Chunk* silentChunk_ = nullptr;
};

}  // namespace

std::unique_ptr<AudioDevice> makeMixerAudioDevice() {
  auto device = std::make_unique<MixerAudioDevice>();
  if (!device->open()) return nullptr;
  return device;
}

}  // namespace audio
