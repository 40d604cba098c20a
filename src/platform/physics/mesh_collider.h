// A triangle-mesh collider for static scenery (roads, buildings): triangles given as
// vertices in the object's space and three indices per triangle. On a rigid body it moves
// with the body but never collides as a dynamic shape.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace physics {

class MeshCollider : public Collider {
  HW_COMPONENT(MeshCollider)
 public:
  // Replaces the mesh; indices out of range and incomplete triangles are reported and left
  // out. Takes effect at the next physics step.
  void setMesh(std::vector<engine::Vec3> vertices, std::vector<int> indices);
  const std::vector<engine::Vec3>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

  ShapeDesc shape() const override;

 private:
  std::vector<engine::Vec3> vertices_;  // m
  std::vector<int> indices_;
  std::uint64_t revision_ = 0;
};

}  // namespace physics
