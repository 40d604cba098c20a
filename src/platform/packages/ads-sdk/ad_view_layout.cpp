/*
 * Pins ad views to a canvas with one pair of fractions, applied to both the canvas and the view,
 * so a view lies flush with its edge or corner.
 */
#include "platform/packages/ads-sdk/ad_view_layout.h"

namespace ads {

engine::Vec2 anchorOf(ScreenPosition p) {
  switch (p) {
    case ScreenPosition::TopLeft: return {0, 1};
    case ScreenPosition::TopCenter: return {0.5f, 1};
    case ScreenPosition::TopRight: return {1, 1};
    case ScreenPosition::Centered: return {0.5f, 0.5f};
    case ScreenPosition::CenterLeft: return {0, 0.5f};
    case ScreenPosition::CenterRight: return {1, 0.5f};
    case ScreenPosition::BottomLeft: return {0, 0};
    case ScreenPosition::BottomCenter: return {0.5f, 0};
    case ScreenPosition::BottomRight: return {1, 0};
  }
  // Reached only by a value outside the enum.
  return {0.5f, 0};
}

engine::Vec2 viewSize(AdFormat format) { return format == AdFormat::MRec ? kMRecSize : kBannerSize; }

// On a 1280x720 canvas at the origin, a BottomRight medium rectangle gets x = (1280 - 300) * 1 =
// 980 and y = 0.
ui::Rect viewRect(AdFormat format, ScreenPosition position, const ui::Rect& canvas) {
  const engine::Vec2 a = anchorOf(position);
  const engine::Vec2 size = viewSize(format);
  // The view's point `a` sits on the canvas's point `a`.
  return {canvas.x + (canvas.w - size.x) * a.x, canvas.y + (canvas.h - size.y) * a.y, size.x, size.y};
}

}  // namespace ads
