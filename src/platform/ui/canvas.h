// The root of a UI tree. Its children with RectTransforms are laid out in canvas units
// over a reference resolution, scaled to the screen so the layout keeps its proportions.
#pragma once

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace ui {

class Canvas : public engine::Component {
  HW_COMPONENT(Canvas)
 public:
  engine::Vec2 referenceResolution{1280, 720};  // canvas units
  int sortingOrder = 0;                 // higher draws on top and takes input first
  // On a window narrower than the reference's aspect (4:3, portrait) keep the whole reference
  // width and let the canvas grow taller, instead of cutting the sides.
  bool keepWidth = false;
  // False for a canvas worked by its buttons' own keys (a driving HUD): the keyboard and
  // gamepad focus never lands on its buttons, so the arrows and Space stay driving keys and
  // a dialog over it keeps the focus among its own buttons. Fingers still reach them.
  bool takesFocus = true;

  // The canvas rectangle in canvas units for a screen of the given pixel size: the
  // reference height is kept and the width follows the screen's aspect ratio (unless
  // keepWidth holds and the screen is the narrower).
  Rect rootRect(engine::Vec2 screenPixels) const;
  // Canvas units to pixels for that screen.
  float scaleFor(engine::Vec2 screenPixels) const;

  // The screen size the layout was last resolved for (set by the window; 1280x720
  // headless).
  static engine::Vec2 screenSize();
  static void setScreenSize(engine::Vec2 pixels);
};

}  // namespace ui
