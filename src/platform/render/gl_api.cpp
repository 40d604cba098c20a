/*
 * Defines one null function pointer per entry of the header's list; load then fills them in list
 * order and stops at the first name the driver lacks, leaving the later pointers as they were.
 */
#include "platform/render/gl_api.h"

#include <string>

#include "platform/engine/log.h"

namespace render::gl {

#define HW_GL_DEFINE(type, name) type name = nullptr;
HW_GL_FUNCTIONS(HW_GL_DEFINE)
#undef HW_GL_DEFINE

bool load(void* (*getProcAddress)(const char*)) {
#define HW_GL_LOAD(type, name)                                                    \
  name = reinterpret_cast<type>(getProcAddress("gl" #name));                      \
  if (!name) {                                                                    \
    engine::Log::error(std::string("OpenGL: the driver has no gl") + #name);     \
    return false;                                                                 \
  }
  HW_GL_FUNCTIONS(HW_GL_LOAD)
#undef HW_GL_LOAD
  return true;
}

}  // namespace render::gl
