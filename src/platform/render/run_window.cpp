/*
 * Opens the window, attaches the drawing system and loops: pump events, pass on the drawable size,
 * step the engine, save the picture if it is the last frame, present, wait. With a frame count the
 * run uses a fixed time step and no waiting; without one it follows the clock and the frame-rate
 * cap.
 */
#include "platform/render/run_window.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/event_pump.h"
#include "platform/render/png_file.h"
#include "platform/render/quality.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"
#include "platform/ui/canvas.h"

namespace render {

namespace {

double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

int runWindow(engine::Engine& engine, const RunDef& def) {
  if (def.quality) QualitySettings::setRunLevel(*def.quality);
  // SDL's counter runs before SDL starts, so the start-up time includes opening SDL.
  const Uint64 opened = SDL_GetPerformanceCounter();
  Window window;
  if (!window.open(def.window)) return 1;
  if (auto* desktop = dynamic_cast<engine::DesktopServices*>(&engine.services()))
    desktop->setScreenDpi(window.dpi());

  RenderSystem* system = engine.system<RenderSystem>();
  if (!system) system = engine.addSystem(std::make_unique<RenderSystem>());
  if (!system->attach(window.drawableWidth(), window.drawableHeight())) return 1;
  // A counted run's pictures must not depend on how fast the textures were made.
  system->scene().waitForTextures = def.frames.has_value();

  int status = 0;
  {
    EventPump pump(window);
    // A cap of 0 or less becomes 1, so the frame budget never divides by zero.
    const int fps = std::max(1, def.fps);
    const bool fixedStep = def.frames.has_value();
    const double frameBudget = 1.0 / fps;
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    bool screenshotWritten = false;
    while (!def.frames || frame < *def.frames) {
      Uint64 frameStart = SDL_GetPerformanceCounter();
      pump.pump(engine);
      system->resize(window.drawableWidth(), window.drawableHeight());
      // A counted run steps a fixed frame time so its pictures do not depend on speed.
      float dt = fixedStep ? static_cast<float>(frameBudget)
                           : static_cast<float>(std::min(secondsSince(last), 0.1));
      // Restarted before the step, so the next dt covers this step, the present and the wait. The
      // 0.1 s limit above means a 2 s stall moves the game on by 0.1 s.
      last = SDL_GetPerformanceCounter();
      engine.step(dt);
      ++frame;
      if (frame == 1) {
        engine::Log::info("window: first frame drawn " +
                          std::to_string(static_cast<int>(secondsSince(opened) * 1000 + 0.5)) +
                          " ms after the window began to open");
      }
      bool lastFrame = (def.frames && frame >= *def.frames) || engine.services().quitRequested();
      // The picture is read before present(), because a buffer swap may leave the back buffer
      // undefined.
      if (lastFrame && !def.screenshot.empty()) {
        screenshotWritten = writePng(def.screenshot, window.readBack());
        if (!screenshotWritten) status = 1;
      }
      window.present();
      if (engine.services().quitRequested()) break;
      if (!fixedStep) {
        double spent = secondsSince(frameStart);
        // At 60 fps the budget is 16.67 ms; a frame that took 10 ms waits 6 ms, the fraction
        // dropped.
        if (spent < frameBudget) SDL_Delay(static_cast<Uint32>((frameBudget - spent) * 1000));
      }
    }
    // A frame count of 0 skips the loop and ends here; a failed write has already set the status,
    // so it is not reported again.
    if (!def.screenshot.empty() && !screenshotWritten && status == 0) {
      engine::Log::error("screenshot " + def.screenshot + ": no frame was drawn");
      status = 1;
    }
  }
  system->detach();
  window.close();
  // Layouts computed after the window (headless steps, tests) see the reference screen.
  ui::Canvas::setScreenSize({1280, 720});
  return status;
}

}  // namespace render
