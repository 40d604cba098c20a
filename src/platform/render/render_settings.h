// Scene-wide drawing settings: ambient light and distance fog. Scene builders set them;
// the renderer reads them each frame.
#pragma once

#include "platform/engine/math.h"

namespace render {

struct RenderSettings {
  static inline engine::Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  static inline bool fog = true;
  static inline engine::Color fogColor{0.62f, 0.74f, 0.86f, 1};
  static inline float fogStartDistance = 120;  // m: fog begins
  static inline float fogEndDistance = 420;    // m: fully fogged

  // Back to the defaults above (scene loads that want a clean slate, tests).
  static void reset();
};

}  // namespace render
