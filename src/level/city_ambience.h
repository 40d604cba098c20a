// The city's quiet background sound: loops while the level's effects source is on, so the
// sound setting, pause and every outcome silence it with the other effects.
#pragma once

#include "platform/engine/component.h"

namespace audio {
class AudioSource;
}

namespace level {

class CityAmbience : public engine::Component {
  HW_COMPONENT(CityAmbience)
 public:
  audio::AudioSource* source = nullptr;   // the ambience loop
  audio::AudioSource* follows = nullptr;  // the effects source whose switch it follows

  void update() override;
};

}  // namespace level
