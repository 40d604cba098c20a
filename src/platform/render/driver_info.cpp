/*
 * Searches the context's renderer string for CPU rasteriser names; without a string the answer is
 * false.
 */
#include "platform/render/driver_info.h"

#include <cstring>

#include "platform/render/gl_api.h"

namespace render {

bool softwareRasteriser() {
  const char* r = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  return r && (std::strstr(r, "llvmpipe") || std::strstr(r, "softpipe") || std::strstr(r, "swrast"));
}

}  // namespace render
