/*
 * Exposes the camera's settings to the engine, maps world points to screen pixels and lists the
 * cameras to draw. Projection runs from world to eye to clip space, then into the pixel rectangle
 * of the camera's viewport, which also supplies the aspect ratio.
 */
#include "platform/render/camera.h"

#include "platform/engine/engine.h"
#include "platform/render/camera_matrices.h"
#include "platform/render/view_math.h"

namespace render {

void Camera::describe(engine::Describer<Camera>& d) {
  d.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("fog", &Camera::fog);
}
HW_REGISTER(Camera)

float Camera::aspect(engine::Vec2 screen) const {
  PixelRect p = viewportPixels(rect, static_cast<int>(screen.x), static_cast<int>(screen.y));
  // An empty viewport has no usable ratio; 1 avoids dividing by a zero height.
  if (p.empty()) return 1;
  return static_cast<float>(p.w) / static_cast<float>(p.h);
}

engine::Vec3 Camera::worldToScreenPoint(engine::Vec3 world, engine::Vec2 screen) const {
  const engine::Transform& t = transform();
  glm::mat4 view = viewMatrix(t.position(), t.rotation());
  glm::vec4 eye = view * glm::vec4(world.x, world.y, world.z, 1);
  glm::vec4 clip = projectionMatrix(*this, aspect(screen)) * eye;
  // A point in the camera's own plane has w = 0 in perspective; the tiny value avoids dividing by
  // zero.
  float w = clip.w != 0 ? clip.w : 1e-6f;
  PixelRect p = viewportPixels(rect, static_cast<int>(screen.x), static_cast<int>(screen.y));
  float nx = clip.x / w, ny = clip.y / w;
  // Maps -1..1 onto the viewport: nx = 0.5 in one 800 pixels wide starting at 0 gives x = 600.
  return {static_cast<float>(p.x) + (nx * 0.5f + 0.5f) * static_cast<float>(p.w),
          static_cast<float>(p.y) + (ny * 0.5f + 0.5f) * static_cast<float>(p.h), eye.z};
}

std::vector<Camera*> Camera::drawList(engine::Engine& engine) {
  std::vector<Camera*> cams;
  engine.forEachComponent([&](engine::Component* c) {
    if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->isActiveAndEnabled()) cams.push_back(cam);
  });
  std::vector<float> depths;
  depths.reserve(cams.size());
  for (Camera* c : cams) depths.push_back(c->depth);
  std::vector<Camera*> out;
  out.reserve(cams.size());
  // The order comes back as indices into `depths`, which match those of `cams`.
  for (std::size_t i : cameraDrawOrder(depths)) out.push_back(cams[i]);
  return out;
}

}  // namespace render
