#include "app/window_run.h"

#include "platform/render/run_window.h"

namespace app {

int runWindow(engine::Engine& engine, const Options& options) {
  render::RunDef def;
  def.window.fullscreen = options.fullscreen;
  if (options.windowWidth > 0 && options.windowHeight > 0) {
    def.window.width = options.windowWidth;
    def.window.height = options.windowHeight;
  }
  // A counted run (screenshots, benchmarks) must not wait for the display.
  def.window.vsync = !options.frames.has_value();
  def.quality = options.quality;
  def.screenshot = options.screenshot;
  def.frames = options.frames;
  def.fps = options.fps;
  return render::runWindow(engine, def);
}

}  // namespace app
