/*
 * Stands between the sources and the sound device. Each play is written to a record that can be
 * queried by mark, then started on the device, and its voice is kept in a table with the volume
 * before the listener's share. That table lets a later listener change be applied to running
 * voices. endFrame passes on such changes, advances the device and forgets voices that have ended.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace audio {

namespace {
constexpr std::size_t kRecordLimit = 20000;  // plays kept; older halves are dropped

std::string objectPath(const engine::GameObject& o) {
  std::string path;
  for (const engine::GameObject* p = &o; p; p = p->parent()) path = "/" + p->name() + path;
  return path;
}
}  // namespace

AudioSystem::AudioSystem(engine::Engine& engine, std::unique_ptr<AudioDevice> device)
    : engine_(engine), device_(device ? std::move(device) : makeNullAudioDevice()) {
  listenerApplied_ = AudioListener::volume();
}

AudioSystem::~AudioSystem() = default;

// Code that asks before any audio system was installed gets one on the null device, and
// installAudio then leaves it in place.
AudioSystem& AudioSystem::of(engine::Engine& engine) {
  if (auto* s = engine.system<AudioSystem>()) return *s;
  return *engine.addSystem(std::make_unique<AudioSystem>(engine, makeNullAudioDevice()));
}

VoiceId AudioSystem::play(const AudioSource& source, const AudioClip& clip, float volume, bool loop,
                          bool oneShot, float pitch) {
  pitch = clampPitch(pitch);
  const bool ignores = source.ignoreListenerVolume;
  float listener = ignores ? 1.0f : AudioListener::volume();
  PlayRecord r{clip.name(), objectPath(source.gameObject()), &source, oneShot, loop, volume, pitch, listener,
               engine_.time().frameCount};
  // Recorded before the device is asked, so a play counts even when no voice starts.
  records_.push_back(std::move(r));
  if (records_.size() > kRecordLimit) {
    // At 20001 records the oldest 10000 go and 10001 stay. dropped_ grows by 10000, which keeps
    // earlier marks usable.
    std::size_t drop = records_.size() / 2;
    records_.erase(records_.begin(), records_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  VoiceId v = device_->start(clip, volume * listener, loop, pitch);
  // The volume is stored without the listener factor; storing the product would apply the listener
  // twice at the next change.
  if (v) voices_[v.value] = Voice{volume, ignores};
  return v;
}

void AudioSystem::stop(VoiceId v) {
  if (!v) return;
  device_->stop(v);
  voices_.erase(v.value);
}

bool AudioSystem::playing(VoiceId v) const { return v && device_->playing(v); }

void AudioSystem::setVolume(VoiceId v, float volume) {
  auto it = voices_.find(v.value);
  // A voice that has ended or was never started is ignored.
  if (it == voices_.end()) return;
  it->second.volume = volume;
  device_->setVolume(v, volume * listenerFor(it->second));
}

float AudioSystem::listenerFor(const Voice& voice) { return voice.ignoresListener ? 1.0f : AudioListener::volume(); }

void AudioSystem::setPitch(VoiceId v, float pitch) {
  if (voices_.count(v.value)) device_->setPitch(v, clampPitch(pitch));
}

std::vector<const PlayRecord*> AudioSystem::since(std::size_t mark) const {
  std::vector<const PlayRecord*> out;
  // A mark counts dropped plays too: with 10000 dropped, mark 10005 starts at index 5. A mark
  // older than what is kept starts at the first record. The pointers returned last only until the
  // record next changes.
  std::size_t first = mark > dropped_ ? mark - dropped_ : 0;
  for (std::size_t i = first; i < records_.size(); ++i) out.push_back(&records_[i]);
  return out;
}

int AudioSystem::count(std::string_view clip, std::size_t mark) const {
  int n = 0;
  for (const PlayRecord* r : since(mark))
    if (r->clip == clip) ++n;
  return n;
}

void AudioSystem::clearRecord() {
  // Cleared plays count as dropped, so marks taken before the clear still work.
  dropped_ += records_.size();
  records_.clear();
}

void AudioSystem::applyListenerVolume() {
  float listener = AudioListener::volume();
  // The device is touched only when the listener volume differs from the one last applied.
  if (listener == listenerApplied_) return;
  listenerApplied_ = listener;
  for (const auto& [id, voice] : voices_)
    if (!voice.ignoresListener) device_->setVolume(VoiceId{id}, voice.volume * listener);
}

void AudioSystem::endFrame(engine::Engine& engine) {
  applyListenerVolume();
  // Real time is used so that sounds also end while the time scale is 0. Advancing comes before
  // the sweep, so voices that end in this frame are removed in it.
  device_->advance(engine.time().unscaledDeltaTime);
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (device_->playing(VoiceId{it->first}))
      ++it;
    else
      it = voices_.erase(it);
  }
}

std::unique_ptr<AudioSystem> makeAudioSystem(engine::Engine& engine, bool headless) {
  std::unique_ptr<AudioDevice> device;
  if (!headless) device = makeMixerAudioDevice();
  // Covers both the headless case and a mixer that could not be opened.
  if (!device) device = makeNullAudioDevice();
  return std::make_unique<AudioSystem>(engine, std::move(device));
}

void installAudio(engine::Engine& engine, bool headless) {
  // A second call changes nothing, even with a different headless value.
  if (engine.system<AudioSystem>()) return;
  engine.addSystem(makeAudioSystem(engine, headless));
}

}  // namespace audio
