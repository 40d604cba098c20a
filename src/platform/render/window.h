// The SDL window with its OpenGL 3.3 core context: opened resizable at a size or full
// screen, presenting each frame, reading the last frame back for screenshots.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <string>

#include "platform/render/png_file.h"

struct SDL_Window;

namespace render {

struct WindowDef {
  std::string title = "haulwise";
  int width = 1280;  // window units; 0: the default
  int height = 720;
  bool fullscreen = false;  // fills the desktop at its own resolution
  bool vsync = true;        // wait for the display between frames when it can
};

class Window {
 public:
  Window() = default;
  ~Window() { close(); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (logged) when SDL, the window or a 3.3 core context cannot be had.
  bool open(const WindowDef& def);
  void close();
  bool isOpen() const { return window_ != nullptr; }
  void present();
  // The back buffer as drawn so far this frame, rows top first, opaque.
  RgbaImage readBack() const;

  // Size in window units (pointer coordinates) and in pixels (drawing).
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  float dpi() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
};

}  // namespace render
