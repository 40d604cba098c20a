// Frame time as components read it: scaled and real frame time, time scale, frame count.
#pragma once

#include <cstdint>

namespace engine {

// s: a due time this close counts as reached, so sums of float frame steps do not miss it.
inline constexpr double kTimeEpsilon = 1e-6;

struct Time {
  float deltaTime = 0;          // scaled seconds of this frame
  float unscaledDeltaTime = 0;  // real seconds of this frame
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;  // physics step, scaled seconds
  double time = 0;               // scaled seconds since start-up
  double unscaledTime = 0;       // real seconds since start-up
  double sceneLoadTime = 0;      // scaled time at which the active scene was loaded
  std::uint64_t frameCount = 0;  // frames begun since start-up
  bool inFixedStep = false;

  double timeSinceLevelLoad() const { return time - sceneLoadTime; }
};

}  // namespace engine
