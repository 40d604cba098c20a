/*
 * Places the object above the area's centre, looking down with +z up the screen, and fits the
 * camera on it to the area. Everything is recomputed on each apply, so changed fields or a resized
 * window take effect at the next late update.
 */
#include "platform/packages/minimap/full_map_view.h"

#include <algorithm>

#include "platform/packages/minimap/mini_map.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace minimap {

void FullMapView::describe(engine::Describer<FullMapView>& d) {
  d.field("centre", &FullMapView::centre)
      .field("halfExtent", &FullMapView::halfExtent)
      .field("height", &FullMapView::height)
      .operation("apply", &FullMapView::apply);
}
HW_REGISTER(FullMapView)

void FullMapView::apply() {
  transform().setPosition(centre + engine::Vec3{0, height, 0});
  transform().setRotation(topDownRotation(engine::Vec3::forward()));
  if (auto* cam = getComponent<render::Camera>()) {
    cam->orthographic = true;
    cam->fog = false;
    cam->farClipPlane = height * 2 + 50;
    const engine::Vec2 screen = ui::Canvas::screenSize();
    float below = 0;
    // Turns the strip into a fraction of the screen's height: 90 units at scale 1.5 on 1080 pixels
    // give 0.125. The cap leaves the map at least half the screen.
    if (stripCanvas && clearBelow > 0 && screen.y > 0)
      below = std::clamp(clearBelow * stripCanvas->scaleFor(screen) / screen.y, 0.0f, 0.5f);
    cam->rect = {0, below, 1, 1 - below};
    // Orthographic size is half the height; on a wide screen the height is the short side.
    float aspect = cam->aspect(screen);
    // On a tall view the width is the short side: at aspect 0.5 an extent of 300 needs size 600.
    cam->orthographicSize = aspect >= 1 ? halfExtent : halfExtent / aspect;
  }
}

}  // namespace minimap
