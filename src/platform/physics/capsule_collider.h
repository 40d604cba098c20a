// A capsule collider: a cylinder with half-sphere ends, `height` end to end along its axis.
#pragma once

#include "platform/physics/collider.h"

namespace physics {

class CapsuleCollider : public Collider {
  HW_COMPONENT(CapsuleCollider)
 public:
  float radius = 0.5f;  // m
  float height = 2.0f;  // m, end to end; never less than twice the radius
  int direction = 1;    // axis in the object's space: 0 x, 1 y, 2 z

  ShapeDesc shape() const override;
};

}  // namespace physics
