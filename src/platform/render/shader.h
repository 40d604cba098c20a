// A linked GLSL program built from vertex and fragment source; compile and link errors
// are logged with the program's name and the driver's message.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include "platform/render/gl_api.h"

namespace render {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram() { release(); }
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool build(const char* name, const char* vertexSource, const char* fragmentSource);
  void release();
  void use() const { gl::UseProgram(program_); }
  GLint uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }
  bool valid() const { return program_ != 0; }

 private:
  GLuint program_ = 0;
};

}  // namespace render
