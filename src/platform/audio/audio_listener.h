// The ear of the scene. Its volume is global, for the whole game (0 mutes everything,
// 1 is full), the way pause and the level outcomes mute and unmute the game.
#pragma once

#include "platform/engine/component.h"

namespace audio {

class AudioListener : public engine::Component {
  HW_COMPONENT(AudioListener)
 public:
  static float volume();
  static void setVolume(float v);  // kept within 0..1

 private:
  static float volume_;
};

}  // namespace audio
