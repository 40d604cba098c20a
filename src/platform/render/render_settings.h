// Scene-wide drawing settings: ambient light and distance fog. Scene builders set them;
// the renderer reads them each frame.
#pragma once

#include "platform/engine/math.h"

namespace render {

struct RenderSettings {
  // Light from the sky on surfaces facing up, from the ground on those facing down.
  static inline engine::Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  static inline engine::Color groundLight{0.3f, 0.28f, 0.25f, 1};
  // The sky behind cameras that clear to it: the fog colour at the horizon, this overhead.
  static inline engine::Color skyColor{0.34f, 0.55f, 0.85f, 1};
  // 0..1: how white surfaces facing up turn (a snowy look).
  static inline float snowCover = 0;
  static inline bool fog = true;
  static inline engine::Color fogColor{0.62f, 0.74f, 0.86f, 1};
  static inline float fogStartDistance = 120;  // m: fog begins
  static inline float fogEndDistance = 420;    // m: fully fogged

  // Back to the defaults above (scene loads that want a clean slate, tests).
  static void reset();
};

}  // namespace render
