/*
 * Holds the one listener volume that all sources share, clamped to 0..1 when it is set through
 * setVolume.
 */
#include "platform/audio/audio_listener.h"

namespace audio {

float AudioListener::volume_ = 1;

void AudioListener::describe(engine::Describer<AudioListener>& d) {
  d.staticField("volume", &AudioListener::volume_);
}
HW_REGISTER(AudioListener)

float AudioListener::volume() { return volume_; }
void AudioListener::setVolume(float v) { volume_ = engine::clamp01(v); }

}  // namespace audio
