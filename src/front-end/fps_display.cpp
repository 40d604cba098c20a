#include "front-end/fps_display.h"

#include <cmath>
#include <cstdio>

#include "game-state/pref_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/prefs.h"
#include "platform/render/gui_label.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace frontend {

void FPSDisplay::describe(engine::Describer<FPSDisplay>& d) {
  d.field("deltaTime", &FPSDisplay::deltaTime)
      .field("msec", &FPSDisplay::msec)
      .field("fps", &FPSDisplay::fps)
      .field("text", &FPSDisplay::text)
      .field("fpsText", &FPSDisplay::fpsText)
      .field("hideKey", &FPSDisplay::hideKey);
}
HW_REGISTER(FPSDisplay)

namespace {
// Halves round away from zero (16.25 ms reads 16.3, 60.5 fps reads 61); printf alone
// would round them to even.
double rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}
}  // namespace

std::string FPSDisplay::format(float msec, float fps) {
  char buffer[64];
  const double ms = rounded(msec, 1);
  // Paused long enough, the frame time decays to nothing and the rate has no bound.
  if (std::isfinite(fps))
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, rounded(fps, 0));
  else
    std::snprintf(buffer, sizeof buffer, "%.1f ms (inf fps)", ms);
  return buffer;
}

void FPSDisplay::update() {
  // Frozen (paused, level over, full map) the scaled frame time is 0 and would drive the
  // figure to nothing and the rate past every bound: the last running reading stays.
  if (engine().timeScale() > 0) {
    deltaTime += (engine().time().deltaTime - deltaTime) * kSmoothing;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    if (fpsText) fpsText->text = format(msec, fps);
  }
  if (!fpsText) return;
  if (engine().input().keyDown(hideKey)) {
    engine::GameObject& shown = fpsText->gameObject();
    shown.setActive(!shown.activeSelf());
    prefs().setInt(gamestate::keys::hideFps, shown.activeSelf() ? 0 : 1);
  }
}

void FPSDisplay::start() {
  if (fpsText) fpsText->gameObject().setActive(prefs().getInt(gamestate::keys::hideFps) != 1);
}

void FPSDisplay::onGUI() {
  const engine::Vec2 screen = ui::Canvas::screenSize();
  const int h = static_cast<int>(screen.y) * 2 / 100;
  render::GuiStyle style;
  style.alignment = render::GuiAnchor::UpperLeft;
  style.fontSize = h;
  style.textColor = {0, 0, 0.5f, 1};
  render::Gui::label(engine(), {0, 0, screen.x, static_cast<float>(h)}, text, style);
}

}  // namespace frontend
