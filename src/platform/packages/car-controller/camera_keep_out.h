// A box the following camera keeps out of: scenery that has no solid collider where the
// camera flies (a canopy's roof, a pipe rack, a tall chimney above its base, a tree's
// crown). A box that blocks the view (a roof, a chimney) is not looked through either; one
// that does not (leaves) only keeps the camera from ending inside it. It only shapes the
// camera; vehicles pass it as before.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace carcontroller {

class CameraKeepOut : public engine::Component {
  HW_COMPONENT(CameraKeepOut)
 public:
  engine::Vec3 center{};       // m, the box's middle in this object's space
  engine::Vec3 size{1, 1, 1};  // m, its edges along this object's axes
  bool blocksView = true;      // the camera does not look through it, nor only stays out

  // Distance (m) along the ray from `origin` (direction of unit length) to where it first
  // enters the box grown by `margin` on every side, when it does so within `length`. As
  // with colliders, a ray that starts inside the box does not meet it.
  bool meets(engine::Vec3 origin, engine::Vec3 direction, float length, float margin,
             float& at) const;

  // The point lies in the box grown by `margin` on every side.
  bool contains(engine::Vec3 point, float margin) const;

  // The point stands under the box (within its footprint, below its bottom): `underside`
  // is the world height of the box's bottom there.
  bool over(engine::Vec3 point, float& underside) const;

  // The enabled boxes of an engine.
  static const std::vector<CameraKeepOut*>& all(engine::Engine& engine);

  ~CameraKeepOut() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void leave();
  std::vector<CameraKeepOut*>* list_ = nullptr;  // the engine's list while this is on it
};

}  // namespace carcontroller
