/*
 * Compares on each update whether the loop should sound with whether it does, and acts only on a
 * difference, so a running loop is not restarted.
 */
#include "level/city_ambience.h"

#include "platform/audio/audio_source.h"

namespace level {

void CityAmbience::describe(engine::Describer<CityAmbience>& d) {
  d.field("source", &CityAmbience::source).field("follows", &CityAmbience::follows);
}
HW_REGISTER(CityAmbience)

void CityAmbience::update() {
  if (!source || !source->clip) return;
  // With no source to follow this is false, and the loop stops.
  const bool on = follows && follows->isActiveAndEnabled() && source->isActiveAndEnabled();
  if (on && !source->isPlaying()) {
    source->loop = true;
    source->play();
  } else if (!on && source->isPlaying()) {
    source->stop();
  }
}

}  // namespace level
