/*
 * Moves the map camera and the optional marker after the target each frame. The shared
 * topDownRotation turns a heading into a straight-down view and also serves the full map.
 */
#include "platform/packages/minimap/mini_map.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace minimap {

using engine::Vec3;

engine::Quat topDownRotation(Vec3 screenUp) {
  Vec3 up{screenUp.x, 0, screenUp.z};
  // A heading that points straight up or down leaves nothing on the ground plane to normalise, so
  // north is used.
  if (up.sqrLength() < 1e-8f) up = Vec3::forward();
  return engine::Quat::lookRotation({0, -1, 0}, up.normalized());
}

void MiniMap::describe(engine::Describer<MiniMap>& d) {
  d.field("target", &MiniMap::target)
      .field("height", &MiniMap::height)
      .field("viewSize", &MiniMap::viewSize)
      .field("rotateWithTarget", &MiniMap::rotateWithTarget)
      .field("marker", &MiniMap::marker)
      .field("markerHeight", &MiniMap::markerHeight)
      .operation("SetTarget", &MiniMap::SetTarget);
}
HW_REGISTER(MiniMap)

void MiniMap::start() {
  if (auto* cam = getComponent<render::Camera>()) {
    cam->orthographic = true;
    cam->orthographicSize = viewSize;
    cam->fog = false;
    cam->farClipPlane = height * 2 + 50;
  }
  // Takes up the position at once, without waiting for the first update.
  lateUpdate();
}

void MiniMap::lateUpdate() {
  if (!target || target->destroyed()) return;
  const engine::Transform& t = target->transform();
  Vec3 p = t.position();
  Vec3 heading = rotateWithTarget ? t.forward() : Vec3::forward();
  transform().setPosition(p + Vec3{0, height, 0});
  transform().setRotation(topDownRotation(heading));
  if (marker) {
    marker->transform().setPosition(p + Vec3{0, markerHeight, 0});
    Vec3 f{t.forward().x, 0, t.forward().z};
    // When the target faces straight up or down the marker keeps its last rotation.
    if (f.sqrLength() > 1e-8f) marker->transform().setRotation(engine::Quat::lookRotation(f.normalized()));
  }
}

}  // namespace minimap
