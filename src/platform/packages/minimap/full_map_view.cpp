/*
 * Places its object height metres above centre, looking straight down, and sets up the camera on
 * that object, if there is one, so that the area fits the screen.
 */
#include "platform/packages/minimap/full_map_view.h"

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
    // Orthographic size is half the height; on a wide screen the height is the short side.
    float aspect = cam->aspect(engine::Canvas::screenSize());
    // On a tall screen with aspect 0.5, halfExtent 300 gives 600, so half the width is 600 * 0.5 =
    // 300.
    cam->orthographicSize = aspect >= 1 ? halfExtent : halfExtent / aspect;
  }
}

}  // namespace minimap
