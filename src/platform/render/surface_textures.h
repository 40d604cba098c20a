// The surfaces' texture array on the GPU, with mipmaps and, where the driver offers it,
// anisotropic filtering (so road paint stays crisp far down the street). The layers are
// made on a worker thread from the moment the renderer starts, so the first frames do not
// wait for them: until they are ready every surface draws plain (white texture), unless
// the caller asks to wait (counted runs and tests, whose pictures must not depend on speed).
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <future>

#include "platform/render/gl_api.h"
#include "platform/render/procedural_textures.h"

namespace render {

class SurfaceTextures {
 public:
  SurfaceTextures() = default;
  ~SurfaceTextures() { release(); }
  SurfaceTextures(const SurfaceTextures&) = delete;
  SurfaceTextures& operator=(const SurfaceTextures&) = delete;

  // Starts making the layers (once; again after release).
  void start();
  // Binds the array to texture unit `unit`; `anisotropy` up to what the driver offers
  // (1: off). With `wait` it first waits for the layers.
  void bind(int unit, float anisotropy, bool wait);
  bool ready() const { return texture_ != 0 && !fallback_; }
  void release();
  float maxAnisotropy() const { return maxAnisotropy_; }

  static constexpr int kSize = 256;  // texels a side

 private:
  void upload(const TextureLayers& layers);
  void makeFallback();
  std::future<TextureLayers> pending_;
  GLuint texture_ = 0;
  bool fallback_ = false;  // texture_ is the plain white stand-in
  float maxAnisotropy_ = 1;
  float anisotropy_ = -1;
};

}  // namespace render
