// The OpenGL 3.3 core entry points the renderer uses, loaded from the driver once the
// context exists. Called as gl::Clear(...), so they never clash with a system libGL.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <GL/glcorearb.h>

// Lists the OpenGL functions once, as pairs of pointer type and name, so that code for all of them
// can be generated by passing in a macro X. This header passes one that declares a function
// pointer per entry in render::gl, and callers then use those pointers like ordinary functions.
// They have to be filled by load() before the first call, which needs a context to exist. To add a
// function, add one entry here; a driver that lacks it then makes load() return false. Each line
// except the last must end in a backslash, with no line comment inside the list.
#define HW_GL_FUNCTIONS(X)                                                         \
  X(PFNGLCLEARPROC, Clear) X(PFNGLCLEARCOLORPROC, ClearColor)                      \
  X(PFNGLCLEARDEPTHPROC, ClearDepth) X(PFNGLVIEWPORTPROC, Viewport)                \
  X(PFNGLSCISSORPROC, Scissor) X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable) \
  X(PFNGLDEPTHFUNCPROC, DepthFunc) X(PFNGLDEPTHMASKPROC, DepthMask)                \
  X(PFNGLCULLFACEPROC, CullFace) X(PFNGLFRONTFACEPROC, FrontFace)                  \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate) X(PFNGLPOLYGONOFFSETPROC, PolygonOffset) \
  X(PFNGLCOLORMASKPROC, ColorMask)                                                 \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray) \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) X(PFNGLGENBUFFERSPROC, GenBuffers) \
  X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)            \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData) X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                             \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                     \
  X(PFNGLDRAWARRAYSPROC, DrawArrays) X(PFNGLDRAWELEMENTSPROC, DrawElements)        \
  X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                             \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                             \
  X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)    \
  X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)    \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram) \
  X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLLINKPROGRAMPROC, LinkProgram)      \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv) X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) \
  X(PFNGLDELETESHADERPROC, DeleteShader) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)  \
  X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) \
  X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1FPROC, Uniform1f)                \
  X(PFNGLUNIFORM2FPROC, Uniform2f) X(PFNGLUNIFORM3FPROC, Uniform3f)                \
  X(PFNGLUNIFORM4FPROC, Uniform4f) X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)  \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv) X(PFNGLGENTEXTURESPROC, GenTextures) \
  X(PFNGLBINDTEXTUREPROC, BindTexture) X(PFNGLTEXIMAGE2DPROC, TexImage2D)          \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLTEXPARAMETERFVPROC, TexParameterfv) \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLACTIVETEXTUREPROC, ActiveTexture) \
  X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                     \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                           \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                       \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) X(PFNGLDRAWBUFFERPROC, DrawBuffer) \
  X(PFNGLREADBUFFERPROC, ReadBuffer) X(PFNGLREADPIXELSPROC, ReadPixels)            \
  X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETERRORPROC, GetError)                  \
  X(PFNGLFINISHPROC, Finish) X(PFNGLGETINTEGERVPROC, GetIntegerv)                 \
  X(PFNGLGETFLOATVPROC, GetFloatv) X(PFNGLGETSTRINGIPROC, GetStringi)              \
  X(PFNGLTEXPARAMETERFPROC, TexParameterf) X(PFNGLTEXIMAGE3DPROC, TexImage3D)      \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap) X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f) \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                   \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer) \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                             \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)       \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                     \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer) X(PFNGLVERTEXATTRIBIPOINTERPROC, VertexAttribIPointer) \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)

namespace render::gl {

// The types come from glcorearb.h and carry the platform's calling convention, so a pointer
// declared by hand with a plain signature could call the driver wrongly on some systems. Being
// extern, these are declarations only: many source files may include them, but each pointer needs
// exactly one definition in the program.
#define HW_GL_DECLARE(type, name) extern type name;
// The first entry, X(PFNGLCLEARPROC, Clear), expands to extern PFNGLCLEARPROC Clear; and is called
// as gl::Clear. Names leave out the gl prefix, so code that turns one into a driver lookup has to
// put it back, as in glClear. The helper macro is undefined right after use, while the list itself
// stays defined for files that include this header.
HW_GL_FUNCTIONS(HW_GL_DECLARE)
#undef HW_GL_DECLARE

// Loads every entry point through the window system's loader; false (with a log line
// naming the first missing one) when the driver lacks any.
bool load(void* (*getProcAddress)(const char* name));

}  // namespace render::gl
