// CanvasFit: keeps a screen's whole design width on a window narrower than the design's
// aspect (4:3, portrait), by letting its canvas grow taller instead of cutting the sides.
// Wider windows keep the design height, as the canvas does by itself.
#pragma once

#include "platform/engine/component.h"

namespace frontend {

class CanvasFit : public engine::Component {
  HW_COMPONENT(CanvasFit)
 public:
  engine::Vec2 designSize{1280, 720};  // canvas units the screen was laid out for

  void awake() override { fit(); }
  void update() override { fit(); }

  // The canvas's reference resolution for a window of this many pixels.
  engine::Vec2 referenceFor(engine::Vec2 screenPixels) const;

 private:
  void fit();
};

}  // namespace frontend
