/*
 * Recomputes the canvas's reference resolution from the window size on awake and every update, so
 * a resized window is followed.
 */
#include "front-end/canvas_fit.h"

#include "platform/ui/canvas.h"

namespace frontend {

void CanvasFit::describe(engine::Describer<CanvasFit>& d) { d.field("designSize", &CanvasFit::designSize); }
HW_REGISTER(CanvasFit)

engine::Vec2 CanvasFit::referenceFor(engine::Vec2 px) const {
  if (px.x <= 0 || px.y <= 0 || designSize.y <= 0) return designSize;
  const float designAspect = designSize.x / designSize.y;
  const float aspect = px.x / px.y;
  if (aspect >= designAspect) return designSize;
  // For a 1024x768 window the aspect is 1.333, so 1280x720 becomes 1280x960.
  return {designSize.x, designSize.x / aspect};
}

void CanvasFit::fit() {
  if (auto* canvas = getComponent<ui::Canvas>()) canvas->referenceResolution = referenceFor(ui::Canvas::screenSize());
}

}  // namespace frontend
