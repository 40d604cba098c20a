// A camera: what part of the screen it fills (a 0..1 rectangle), how it projects
// (perspective field of view or orthographic size, for maps), its drawing order (depth)
// and whether it clears its rectangle first. It is drawn while it is enabled and its
// object is active; it looks along its object's forward axis.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Engine;
}  // namespace engine

namespace render {

// Sky: the sky gradient with the sun (RenderSettings), orthographic views clear to their colour.
enum class CameraClear { SolidColor, DepthOnly, Nothing, Sky };

class Camera : public engine::Component {
  HW_COMPONENT(Camera)
 public:
  float fieldOfView = 60;     // degrees, vertical
  float nearClipPlane = 0.3f; // m
  float farClipPlane = 1000;  // m
  float depth = 0;            // lower draws first; later cameras draw over earlier ones
  CameraClear clearFlags = CameraClear::SolidColor;
  engine::Color backgroundColor{0.62f, 0.74f, 0.86f, 1};
  bool orthographic = false;
  float orthographicSize = 50;  // m: half the view's height when orthographic
  bool fog = true;              // scene fog applies (orthographic views never fog)
  ui::Rect rect{0, 0, 1, 1};  // normalised viewport: x, y (bottom-left), w, h

  // Width over height of this camera's viewport on a screen of that many pixels.
  float aspect(engine::Vec2 screenPixels) const;
  // A world point in screen pixels (origin bottom-left) for that screen; z is the
  // distance in front of the camera (negative: behind it).
  engine::Vec3 worldToScreenPoint(engine::Vec3 world, engine::Vec2 screenPixels) const;

  // Cameras that are enabled and active, in drawing order (depth, then creation order).
  static std::vector<Camera*> drawList(engine::Engine& engine);
};

}  // namespace render
