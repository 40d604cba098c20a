/*
 * Sets the camera's projection once at start, then on each late update fits its viewport to the
 * frame and moves it, with the marker, over the target. The viewport and the following are
 * independent: either works without the other. topDownRotation also serves the full-screen map.
 */
#include "platform/packages/minimap/mini_map.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace minimap {

using engine::Vec3;

engine::Quat topDownRotation(Vec3 screenUp) {
  Vec3 up{screenUp.x, 0, screenUp.z};
  // A direction that is almost vertical flattens to nothing and cannot be normalized, so +z is
  // used instead.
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
      .field("frame", &MiniMap::frame)
      .field("frameInset", &MiniMap::frameInset)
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
  // Places the camera at once, so it does not wait for the first late update.
  lateUpdate();
}

// The frame's rectangle as a fraction of the screen, inset, for the camera: a fixed
// viewport slides off a frame anchored to a corner as soon as the window is not 16:9.
void MiniMap::fitToFrame() {
  auto* cam = getComponent<render::Camera>();
  auto* rt = frame && !frame->destroyed() ? frame->getComponent<ui::RectTransform>() : nullptr;
  auto* canvas = rt ? frame->getComponentInParent<ui::Canvas>() : nullptr;
  if (!cam || !canvas) return;
  const ui::Rect root = canvas->rootRect(ui::Canvas::screenSize());
  // An empty root would mean dividing by zero below; the viewport keeps its last value.
  if (!(root.w > 0 && root.h > 0)) return;
  const ui::Rect r = rt->canvasRect();
  // Capped at half the shorter side so the size never goes negative: a frame 10 units wide gets an
  // inset of 5, not 8.
  const float inset = std::min(frameInset, std::min(r.w, r.h) * 0.5f);
  cam->rect = {(r.x + inset) / root.w, (r.y + inset) / root.h, (r.w - 2 * inset) / root.w,
               (r.h - 2 * inset) / root.h};
}

void MiniMap::lateUpdate() {
  fitToFrame();
  // With the target gone, camera and marker stay where they were last put.
  if (!target || target->destroyed()) return;
  const engine::Transform& t = target->transform();
  Vec3 p = t.position();
  Vec3 heading = rotateWithTarget ? t.forward() : Vec3::forward();
  transform().setPosition(p + Vec3{0, height, 0});
  transform().setRotation(topDownRotation(heading));
  if (marker) {
    marker->transform().setPosition(p + Vec3{0, markerHeight, 0});
    // The marker shows the target's real heading even when the map stays north up; if the target
    // points straight up or down, the marker keeps its last rotation.
    Vec3 f{t.forward().x, 0, t.forward().z};
    if (f.sqrLength() > 1e-8f) marker->transform().setRotation(engine::Quat::lookRotation(f.normalized()));
  }
}

}  // namespace minimap
