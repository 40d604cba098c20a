/*
 * Turns a source's settings into voices on the engine's AudioSystem. One voice id stands for the
 * source's own clip and a list holds its one-shots, so that disabling or destroying the source can
 * stop them all. lateUpdate passes later volume and pitch changes on to the main voice only;
 * one-shots keep the source volume and pitch they started with.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace audio {

void AudioSource::describe(engine::Describer<AudioSource>& d) {
  d.field("clip", &AudioSource::clip)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume)
      .field("pitch", &AudioSource::pitch)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop);
}
HW_REGISTER(AudioSource)

AudioSystem* AudioSource::system() const { return &AudioSystem::of(engine()); }

void AudioSource::play() {
  if (!isActiveAndEnabled() || !clip) return;
  AudioSystem* s = system();
  s->stop(main_);
  appliedVolume_ = engine::clamp01(volume);
  appliedPitch_ = pitch;
  main_ = s->play(*this, *clip, appliedVolume_, loop, false, pitch);
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  AudioSystem* s = system();
  // Finished one-shots are dropped here, or the list would grow with each sound until the next
  // stop.
  std::erase_if(oneShots_, [&](VoiceId v) { return !s->playing(v); });
  VoiceId v = s->play(*this, *oneShot, engine::clamp01(volume * volumeScale), false, true, pitch);
  if (v) oneShots_.push_back(v);
}

void AudioSource::stop() { stopAll(); }

bool AudioSource::isPlaying() const { return main_ && system()->playing(main_); }

void AudioSource::stopAll() {
  // Leaves early with nothing to stop, which also avoids system(), since that call adds an audio
  // system when the engine has none.
  if (!main_ && oneShots_.empty()) return;
  AudioSystem* s = system();
  s->stop(main_);
  main_ = {};
  for (VoiceId v : oneShots_) s->stop(v);
  oneShots_.clear();
}

void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stopAll(); }

void AudioSource::onDestroy() { stopAll(); }

void AudioSource::lateUpdate() {
  if (!main_) return;
  float v = engine::clamp01(volume);
  // Compares clamped values, so a change from 1 to 1.5 sends nothing to the device.
  if (v != appliedVolume_) {
    appliedVolume_ = v;
    system()->setVolume(main_, v);
  }
  if (pitch != appliedPitch_) {
    appliedPitch_ = pitch;
    system()->setPitch(main_, pitch);
  }
}

}  // namespace audio
