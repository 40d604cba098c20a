/*
 * Computes where an element lies from its anchors, pivot, offset and size. canvasRect climbs the
 * object tree to find the parent rectangle, and resolve applies this element's own settings to it.
 * Nothing is cached, so a changed field or screen size shows in the next call.
 */
#include "platform/ui/rect_transform.h"

#include "platform/ui/canvas.h"

namespace ui {

void RectTransform::describe(engine::Describer<RectTransform>& d) {
  d.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}
HW_REGISTER(RectTransform)

void RectTransform::setCentered(engine::Vec2 position, engine::Vec2 size) {
  anchorMin = anchorMax = pivot = {0.5f, 0.5f};
  anchoredPosition = position;
  sizeDelta = size;
}

void RectTransform::setStretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {};
  // The size is added to the full span, so the inset is taken off twice. In a parent 200 wide, an
  // inset of 10 gives w 180, centred at 100, so x is 10.
  sizeDelta = {-2 * inset, -2 * inset};
}

// When the anchors coincide the span is zero and sizeDelta is the whole size; when they differ,
// the element grows with its parent.
Rect RectTransform::resolve(const Rect& parent) const {
  float ax0 = parent.x + parent.w * anchorMin.x;
  float ay0 = parent.y + parent.h * anchorMin.y;
  float ax1 = parent.x + parent.w * anchorMax.x;
  float ay1 = parent.y + parent.h * anchorMax.y;
  float w = (ax1 - ax0) + sizeDelta.x;
  float h = (ay1 - ay0) + sizeDelta.y;
  // The pivot sits at the anchor span's pivot point plus the offset.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Rect RectTransform::canvasRect() const {
  const engine::GameObject* o = gameObject().parent();
  Rect parentRect;
  bool found = false;
  // Ancestors with neither component are passed over. The canvas is tested first, so an object
  // holding both counts as the root and its own RectTransform is not applied.
  for (; o; o = o->parent()) {
    if (auto* canvas = o->getComponent<Canvas>()) {
      parentRect = canvas->rootRect(Canvas::screenSize());
      found = true;
      break;
    }
    if (auto* rt = o->getComponent<RectTransform>()) {
      // The recursion resolves the rest of the chain, so the loop stops at the nearest rectangle.
      parentRect = rt->canvasRect();
      found = true;
      break;
    }
  }
  // With nothing above, an element on the canvas object itself takes the whole root rectangle, its
  // anchors unused; one outside any canvas is resolved against a default 1280x720 area.
  if (!found) {
    if (auto* canvas = gameObject().getComponent<Canvas>())
      return canvas->rootRect(Canvas::screenSize());
    parentRect = {0, 0, 1280, 720};
  }
  return resolve(parentRect);
}

engine::GameObject* addRectChild(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
  engine::GameObject* o = parent->addChild(name);
  auto* rt = o->addComponent<RectTransform>();
  // The pivot keeps its default of 0.5, 0.5, which is what makes `at` the position of the centre.
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = at;
  rt->sizeDelta = size;
  return o;
}

}  // namespace ui
