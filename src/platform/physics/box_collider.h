// A box collider: a box of `size` around `center`, in the object's space.
#pragma once

#include "platform/physics/collider.h"

namespace physics {

class BoxCollider : public Collider {
  HW_COMPONENT(BoxCollider)
 public:
  engine::Vec3 size{1, 1, 1};  // m, full extents before the object's scale

  ShapeDesc shape() const override;
};

}  // namespace physics
