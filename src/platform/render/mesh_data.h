// Triangle lists of the unit primitives (see PrimitiveShape), position and normal per
// vertex. Each triangle winds counter-clockwise seen from the side its normal faces.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/mesh_renderer.h"

namespace render {

struct MeshVertex {
  engine::Vec3 position;
  engine::Vec3 normal;
};

std::vector<MeshVertex> primitiveMesh(PrimitiveShape shape);

}  // namespace render
