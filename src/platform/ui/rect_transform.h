// Layout of a UI element inside its parent's rectangle: anchors (fractions of the parent),
// a pivot, an offset and a size in canvas units. The canvas resolves it to screen pixels.
#pragma once

#include "platform/engine/component.h"

namespace ui {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: bottom-left corner; y grows upwards
  bool contains(engine::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  engine::Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // Share some area (touching edges do not count).
  bool overlaps(const Rect& o) const {
    return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
};

class RectTransform : public engine::Component {
  HW_COMPONENT(RectTransform)
 public:
  engine::Vec2 anchorMin{0.5f, 0.5f};  // fraction of the parent rectangle
  engine::Vec2 anchorMax{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 anchoredPosition{};  // canvas units from the anchor point to the pivot
  engine::Vec2 sizeDelta{100, 100};  // canvas units added to the anchored span

  // Convenience set-ups.
  void setCentered(engine::Vec2 position, engine::Vec2 size);
  void setStretch(float inset = 0);  // fills the parent with an inset on every side

  // This element's rectangle given its parent's rectangle (both in canvas units).
  Rect resolve(const Rect& parent) const;
  // The rectangle in canvas units, walking up to the canvas (scale of objects ignored).
  Rect canvasRect() const;
};

// A new child of `parent` holding a rectangle of `size` canvas units whose centre sits `at`
// from the `anchor` point of the parent's rectangle: how scene builders lay out widgets.
engine::GameObject* addRectChild(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);

}  // namespace ui
