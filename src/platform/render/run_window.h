// Runs the engine in a window: opens it, adds the drawing system, then pumps events,
// steps and presents frame after frame until the game quits or the frame count is
// reached; the last frame can be saved as a PNG.
#pragma once

#include <optional>
#include <string>

#include "platform/render/window.h"

namespace engine {
class Engine;
}  // namespace engine

namespace render {

struct RunDef {
  WindowDef window;
  std::optional<int> quality;  // rendering preset (QualitySettings); unset: the game's own
  std::string screenshot;     // PNG of the last frame; empty: none
  std::optional<int> frames;  // frames to run; unset: until quit
  int fps = 60;               // frame-rate cap; with a frame count, the fixed frame time
};

// The process exit status: 0, or 1 when the window or the screenshot failed.
int runWindow(engine::Engine& engine, const RunDef& def);

}  // namespace render
