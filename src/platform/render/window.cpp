/*
 * Opens SDL, then the window, then the GL context, and loads the GL functions last, as each step
 * needs the one before. The members record how far opening got, so close can undo a partial start
 * as well as a complete one. Size queries and presenting tolerate a closed window.
 */
#include "platform/render/window.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/engine/log.h"
#include "platform/render/gl_api.h"

namespace render {

namespace {
// The same mask starts and quits the subsystems, which SDL counts by reference, so other users of
// SDL keep theirs.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;
}

bool Window::open(const WindowDef& def) {
  close();
  // Only the window's own subsystems: sound opens (and closes) its own.
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    engine::Log::error(std::string("window: SDL cannot start: ") + SDL_GetError());
    return false;
  }
  sdlStarted_ = true;
  // SDL reads these attributes when the window and context are created, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int w = def.width > 0 ? def.width : 1280, h = def.height > 0 ? def.height : 720;
  window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    engine::Log::error(std::string("window: cannot open a window: ") + SDL_GetError());
    close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    engine::Log::error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    close();
    return false;
  }
  // Needs the context that SDL_GL_CreateContext has just made current.
  if (!gl::load(SDL_GL_GetProcAddress)) {
    close();
    return false;
  }
  if (def.vsync) SDL_GL_SetSwapInterval(1);
  const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
  engine::Log::info(std::string("window: OpenGL ") + (version ? version : "?") + " on " +
                    (renderer ? renderer : "?"));
  return true;
}

// Undone in reverse order, the context before its window. Each member is cleared, so calling it
// again does nothing.
void Window::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (sdlStarted_) SDL_QuitSubSystem(kSubsystems);
  sdlStarted_ = false;
}

void Window::present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

RgbaImage Window::readBack() const {
  RgbaImage img;
  if (!window_) return img;
  // Read in drawable pixels, which can outnumber window units on high-dpi screens.
  img.width = drawableWidth();
  img.height = drawableHeight();
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(img.width) * img.height * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  // Call this before present: after a swap the content of the back buffer is undefined.
  gl::ReadBuffer(GL_BACK);
  gl::ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  // GL counts rows from the bottom; files from the top.
  img.pixels.resize(raw.size());
  std::size_t row = static_cast<std::size_t>(img.width) * 4;
  // With 720 rows, output row 0 comes from GL row 719.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.pixels.data() + static_cast<std::size_t>(y) * row,
                raw.data() + static_cast<std::size_t>(img.height - 1 - y) * row, row);
  // Blending can leave other alpha values in the buffer, which would make the picture partly
  // transparent.
  for (std::size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

int Window::width() const {
  int w = 0;
  if (window_) SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}
int Window::height() const {
  int h = 0;
  if (window_) SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}
int Window::drawableWidth() const {
  int w = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, nullptr);
  return w;
}
int Window::drawableHeight() const {
  int h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, nullptr, &h);
  return h;
}

float Window::dpi() const {
  // Stays at 96 when there is no window or SDL reports no usable value.
  float d = 96;
  if (window_) {
    int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) d = ddpi;
  }
  return d;
}

}  // namespace render
