/*
 * Lays a route out as stretched boxes, but only on frames where the guide's route version differs
 * from the one drawn last. The boxes are the children of this component's own object and serve as
 * a pool: more are added when the route needs them, and spare ones are hidden and kept for a
 * longer route. Child i covers the stretch from point i to point i + 1, so every child of this
 * object is treated as a strip.
 */
#include "level/route_line.h"

#include <cmath>

#include "level/route_guide.h"
#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace level {

using engine::Vec2;
using engine::Vec3;

void RouteLine::describe(engine::Describer<RouteLine>& d) {
  d.field("guide", &RouteLine::guide)
      .field("height", &RouteLine::height)
      .field("width", &RouteLine::width)
      .field("colour", &RouteLine::colour)
      .field("segments", &RouteLine::segments);
}
HW_REGISTER(RouteLine)

void RouteLine::lateUpdate() {
  if (!guide || guide->version() == drawn_) return;
  drawn_ = guide->version();
  engine::GameObject& self = gameObject();
  const Route& r = guide->route();
  const int wanted = r.found ? static_cast<int>(r.points.size()) - 1 : 0;
  while (self.childCount() < wanted)
    render::addPrimitive(
        self, {"Stretch", render::PrimitiveShape::Box, {}, Vec3::one(), {}, colour, false, true});
  for (int i = 0; i < self.childCount(); ++i) {
    engine::GameObject* strip = self.child(i);
    const bool shown = i < wanted;
    strip->setActive(shown);
    if (!shown) continue;
    const Vec2 a = r.points[static_cast<std::size_t>(i)],
               b = r.points[static_cast<std::size_t>(i) + 1];
    const Vec2 d = b - a;
    const float len = d.length();
    // Each strip a little longer than its stretch, so the bends show no gaps.
    strip->transform().setPosition({(a.x + b.x) * 0.5f, height, (a.y + b.y) * 0.5f});
    // x comes first in atan2 because the heading is measured from +z, the box's long side: d = (1,
    // 0) gives 90 degrees.
    strip->transform().setRotation(
        engine::Quat::euler(0, std::atan2(d.x, d.y) * engine::kRadToDeg, 0));
    strip->transform().setLocalScale({width, 0.2f, len + width * 0.5f});
  }
  segments = wanted;
}

}  // namespace level
