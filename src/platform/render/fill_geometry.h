// The visible part of a filled image as triangles in the image's unit square (0..1,
// y up): horizontal and vertical fills cut the square, radial fills sweep around its
// centre from the origin side, clockwise or not.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/ui/graphic.h"

namespace render {

// Three points per triangle; empty when nothing is visible.
std::vector<engine::Vec2> fillTriangles(ui::FillMethod method, int origin, bool clockwise,
                                        float amount);

}  // namespace render
