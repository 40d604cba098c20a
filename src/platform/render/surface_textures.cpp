#include "platform/render/surface_textures.h"

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/render/driver_info.h"

namespace render {

namespace {

// Asks for the names one by one, since a core profile has no single extension string to search.
bool driverHasAnisotropy() {
  GLint count = 0;
  gl::GetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(gl::GetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (name && (std::strcmp(name, "GL_EXT_texture_filter_anisotropic") == 0 ||
                 std::strcmp(name, "GL_ARB_texture_filter_anisotropic") == 0))
      return true;
  }
  return false;
}

// The next mipmap level: each texel the mean of four.
std::vector<std::uint8_t> halve(const std::vector<std::uint8_t>& src, int size, int layers) {
  // An odd size loses its last row and column: 5 gives 2.
  int half = size / 2;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(half) * half * 4 * layers);
  for (int l = 0; l < layers; ++l)
    for (int y = 0; y < half; ++y)
      for (int x = 0; x < half; ++x)
        for (int c = 0; c < 4; ++c) {
          auto at = [&](int sx, int sy) {
            return static_cast<int>(src[((static_cast<std::size_t>(l) * size + sy) * size + sx) * 4 + c]);
          };
          // Adding 2 before dividing rounds to nearest: 10, 10, 11, 11 sum to 42 and give 11,
          // where plain division gives 10.
          int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
          out[((static_cast<std::size_t>(l) * half + y) * half + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
  return out;
}

}  // namespace

void SurfaceTextures::start() {
  if (texture_ && !fallback_) return;
  // A valid future means a worker is running or its result is uncollected, so repeated calls start
  // no second one. The async policy rules out a deferred task, which would never report ready in
  // bind()'s poll.
  if (!pending_.valid()) pending_ = std::async(std::launch::async, [] { return makeSurfaceTextures(kTextureSeed, kSize); });
}

void SurfaceTextures::makeFallback() {
  gl::GenTextures(1, &texture_);
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  // Opaque white leaves the lit shader's vertex colour unchanged, and sampling clamps the layer
  // number, so the single layer serves every surface.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  fallback_ = true;
}

void SurfaceTextures::upload(const TextureLayers& layers) {
  if (texture_) gl::DeleteTextures(1, &texture_);
  gl::GenTextures(1, &texture_);
  fallback_ = false;
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Mipmaps made here rather than by the driver: a software one makes them slowly.
  std::vector<std::uint8_t> level = layers.rgba;
  int size = layers.size, mip = 0;
  for (;;) {
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, mip, GL_RGBA8, size, size, layers.layers, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   level.data());
    // The chain must reach 1x1, or the mipmapped filter below finds the texture incomplete. The
    // size must be at least 1 for the loop to end.
    if (size == 1) break;
    level = halve(level, size, layers.layers);
    size /= 2;
    ++mip;
  }
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
  maxAnisotropy_ = 1;
  if (driverHasAnisotropy()) {
    gl::GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy_);
    // A software rasteriser offers it at many times the cost of the whole frame.
    if (softwareRasteriser()) {
      engine::Log::info("render: no anisotropic filtering on a software rasteriser");
      maxAnisotropy_ = 1;
    }
  }
  // Anisotropy is stored in the texture object, so the new one needs it set again; -1 matches no
  // clamped value.
  anisotropy_ = -1;
}

void SurfaceTextures::bind(int unit, float anisotropy, bool wait) {
  // Must come first: the binds in upload() and makeFallback() act on the active unit too.
  gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  start();
  if (pending_.valid() &&
      (wait || pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
    upload(pending_.get());
  if (!texture_) makeFallback();
  gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  if (fallback_) return;
  // Clamps to 1..maxAnisotropy_: with a limit of 16, a request of 8 stays 8 and 0 becomes 1. A
  // limit of 1 skips the call below.
  float a = anisotropy < maxAnisotropy_ ? anisotropy : maxAnisotropy_;
  if (a < 1) a = 1;
  if (maxAnisotropy_ > 1 && a != anisotropy_) {
    gl::TexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY, a);
    anisotropy_ = a;
  }
}

void SurfaceTextures::release() {
  // The worker cannot be cancelled, so this blocks until it ends; its result is dropped. The
  // fields then return to their starting state, and a later bind() begins again.
  if (pending_.valid()) pending_.wait();
  pending_ = {};
  if (texture_ && gl::DeleteTextures) gl::DeleteTextures(1, &texture_);
  texture_ = 0;
  fallback_ = false;
  maxAnisotropy_ = 1;
  anisotropy_ = -1;
}

}  // namespace render
