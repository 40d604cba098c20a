// The surfaces' texture array on the GPU: made from the procedural layers the first time
// a frame needs it, with mipmaps and, where the driver offers it, anisotropic filtering
// (so road paint stays crisp far down the street).
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include "platform/render/gl_api.h"

namespace render {

class SurfaceTextures {
 public:
  SurfaceTextures() = default;
  ~SurfaceTextures() { release(); }
  SurfaceTextures(const SurfaceTextures&) = delete;
  SurfaceTextures& operator=(const SurfaceTextures&) = delete;

  // Binds the array to texture unit `unit`, making it first; `anisotropy` up to what the
  // driver offers (1: off).
  void bind(int unit, float anisotropy);
  void release();
  float maxAnisotropy() const { return maxAnisotropy_; }

  static constexpr int kSize = 256;  // texels a side

 private:
  GLuint texture_ = 0;
  float maxAnisotropy_ = 1;
  float anisotropy_ = -1;
};

}  // namespace render
