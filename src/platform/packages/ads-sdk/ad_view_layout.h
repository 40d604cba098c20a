// Where the overlay draws a banner or a medium rectangle: its size in canvas units of the
// 1280x720 reference and its rectangle on a canvas, so that screens can keep their controls
// clear of it and backdrops can match it.
#pragma once

#include "platform/packages/ads-sdk/ad_types.h"
#include "platform/ui/rect_transform.h"

namespace ads {

inline constexpr engine::Vec2 kBannerSize{640, 80};  // canvas units
inline constexpr engine::Vec2 kMRecSize{300, 250};   // canvas units

// The point of the screen (fractions, y up) a view at `position` is pinned to; the view's
// own matching point sits on it.
engine::Vec2 anchorOf(ScreenPosition position);
// Banners are kBannerSize, medium rectangles kMRecSize.
engine::Vec2 viewSize(AdFormat format);
// The view's rectangle on a canvas whose rectangle is `canvas` (canvas units).
ui::Rect viewRect(AdFormat format, ScreenPosition position, const ui::Rect& canvas);

}  // namespace ads
