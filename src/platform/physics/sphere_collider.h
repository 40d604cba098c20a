// A sphere collider around `center`; the object's largest scale axis scales the radius.
#pragma once

#include "platform/physics/collider.h"

namespace physics {

class SphereCollider : public Collider {
  HW_COMPONENT(SphereCollider)
 public:
  float radius = 0.5f;  // m

  ShapeDesc shape() const override;
};

}  // namespace physics
