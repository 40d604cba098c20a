// The multisampled frame the 3D view is drawn into when the quality preset asks for
// antialiasing, then resolved onto the window. When the driver offers fewer samples it
// takes what it offers; when it offers none, or the frame cannot be made, the view is
// drawn straight onto the window as without antialiasing (logged once). A software
// rasteriser is asked for none: on it 2x costs as much as 4x, about twice the frame.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include "platform/render/gl_api.h"

namespace render {

// Samples to ask for: the preset's wish within what the driver offers, a power of two;
// 0 when that leaves fewer than 2.
int msaaSamples(int wanted, int driverMax);

class MsaaTarget {
 public:
  MsaaTarget() = default;
  ~MsaaTarget() { release(); }
  MsaaTarget(const MsaaTarget&) = delete;
  MsaaTarget& operator=(const MsaaTarget&) = delete;

  // Ready to draw into at this size with about this many samples; false: draw onto the
  // window (no samples wanted, or none to be had).
  bool begin(int width, int height, int wantedSamples);
  // Onto the window's frame, then draws there.
  void resolve();
  void release();
  int samples() const { return samples_; }

  // The most samples asked of a software rasteriser, whatever it offers.
  static constexpr int kSoftwareMaxSamples = 0;
  // Tests: the driver's offer as this many samples instead of asking it (-1: ask).
  static inline int driverMaxForTests = -1;

 private:
  bool make(int width, int height, int samples);
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
  int cap_ = 1 << 30;  // below the fewest samples the driver refused: never asked again
};

}  // namespace render
