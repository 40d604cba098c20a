/*
 * Turns a vertex and a fragment source into one linked GL program, logging the driver's message
 * and returning false when a stage or the link fails.
 */
#include "platform/render/shader.h"

#include <string>

#include "platform/engine/log.h"

namespace render {

namespace {

GLuint compile(const char* name, GLenum kind, const char* source) {
  GLuint s = gl::CreateShader(kind);
  gl::ShaderSource(s, 1, &source, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetShaderInfoLog(s, sizeof log, nullptr, log);
    engine::Log::error(std::string("shader ") + name +
                       (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " + log);
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

bool ShaderProgram::build(const char* name, const char* vs, const char* fs) {
  // The old program is dropped first, so a failed build leaves program_ at 0 and valid() false.
  release();
  GLuint v = compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = compile(name, GL_FRAGMENT_SHADER, fs);
  // Both stages are compiled before this check, so one build logs the errors of both.
  if (!v || !f) {
    if (v) gl::DeleteShader(v);
    if (f) gl::DeleteShader(f);
    return false;
  }
  GLuint p = gl::CreateProgram();
  gl::AttachShader(p, v);
  gl::AttachShader(p, f);
  gl::LinkProgram(p);
  // An attached shader is only marked for deletion here; GL frees it with the program, on either
  // path below.
  gl::DeleteShader(v);
  gl::DeleteShader(f);
  GLint ok = 0;
  gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    gl::GetProgramInfoLog(p, sizeof log, nullptr, log);
    engine::Log::error(std::string("shader ") + name + " (link): " + log);
    gl::DeleteProgram(p);
    return false;
  }
  program_ = p;
  return true;
}

void ShaderProgram::release() {
  if (program_ && gl::DeleteProgram) gl::DeleteProgram(program_);
  program_ = 0;
}

}  // namespace render
