#include "platform/render/surface_textures.h"

#include <cstring>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/procedural_textures.h"

namespace render {

namespace {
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
bool softwareRasteriser() {
  const char* r = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  return r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "swrast"));
}
}  // namespace

void SurfaceTextures::bind(int unit, float anisotropy) {
  gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  if (!texture_) {
    TextureLayers layers = makeSurfaceTextures(kTextureSeed, kSize);
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, layers.size, layers.size, layers.layers, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, layers.rgba.data());
    gl::GenerateMipmap(GL_TEXTURE_2D_ARRAY);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (driverHasAnisotropy()) {
      gl::GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &maxAnisotropy_);
      // A software rasteriser offers it at many times the cost of the whole frame.
      if (softwareRasteriser()) {
        engine::Log::info("render: no anisotropic filtering on a software rasteriser");
        maxAnisotropy_ = 1;
      } else {
        engine::Log::info("render: anisotropic filtering up to " + std::to_string(static_cast<int>(maxAnisotropy_)) + "x");
      }
    }
    anisotropy_ = -1;
  } else {
    gl::BindTexture(GL_TEXTURE_2D_ARRAY, texture_);
  }
  float a = anisotropy < maxAnisotropy_ ? anisotropy : maxAnisotropy_;
  if (a < 1) a = 1;
  if (maxAnisotropy_ > 1 && a != anisotropy_) {
    gl::TexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY, a);
    anisotropy_ = a;
  }
}

void SurfaceTextures::release() {
  if (texture_ && gl::DeleteTextures) gl::DeleteTextures(1, &texture_);
  texture_ = 0;
  maxAnisotropy_ = 1;
  anisotropy_ = -1;
}

}  // namespace render
