/*
 * Works out how many pixels one canvas unit takes and, from that, the size of the root rectangle
 * that layout starts from.
 */
#include "platform/ui/canvas.h"

namespace ui {

namespace {
// One size shared by every canvas; layouts read it through screenSize().
engine::Vec2 screen{1280, 720};
}

void Canvas::describe(engine::Describer<Canvas>& d) {
  d.field("referenceResolution", &Canvas::referenceResolution)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("keepWidth", &Canvas::keepWidth)
      .field("takesFocus", &Canvas::takesFocus);
}
HW_REGISTER(Canvas)

float Canvas::scaleFor(engine::Vec2 px) const {
  if (referenceResolution.y <= 0 || px.y <= 0) return 1;
  // Compares the aspect ratios by cross-multiplying. With the default reference, 960x960 pixels
  // gives 691200 < 1228800, so the scale is 960 / 1280 = 0.75 and the root becomes 1280x1280
  // units.
  if (keepWidth && referenceResolution.x > 0 && px.x * referenceResolution.y < referenceResolution.x * px.y)
    return px.x / referenceResolution.x;
  return px.y / referenceResolution.y;
}

Rect Canvas::rootRect(engine::Vec2 px) const {
  float s = scaleFor(px);
  return {0, 0, px.x / s, px.y / s};
}

engine::Vec2 Canvas::screenSize() { return screen; }
void Canvas::setScreenSize(engine::Vec2 pixels) { screen = pixels; }

}  // namespace ui
