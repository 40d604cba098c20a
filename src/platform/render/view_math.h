// Screen maths shared by the window and the cameras, free of GL: normalised viewport
// rectangles to pixels, the cameras' drawing order, and window coordinates to screen pixels.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"

namespace render {

// Pixels with the origin at the bottom-left corner, as GL viewports count them.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// A camera's normalised rectangle (0..1 of the screen, y up) in pixels; the part outside
// the screen is cut off, so a rectangle hanging over an edge keeps only its visible part.
PixelRect viewportPixels(const ui::Rect& normalized, int screenWidth, int screenHeight);

// Indices of cameras in drawing order: lower depth first; equal depths keep their order.
std::vector<std::size_t> cameraDrawOrder(const std::vector<float>& depths);

// A pointer position in window units to drawable pixels (they differ on high-dpi
// screens); both count from the top-left corner, y down, as the UI router expects.
engine::Vec2 windowToPixels(float windowX, float windowY, int windowWidth, int windowHeight,
                            int drawableWidth, int drawableHeight);

}  // namespace render
