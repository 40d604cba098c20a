// Draws one primitive shape (unit size, scaled by the object's transform) in one colour,
// or a code-built model mesh (its own colours, tinted by the colour). Objects that show the
// same model share one mesh.
#pragma once

#include "platform/engine/component.h"
#include "platform/render/model_mesh.h"

namespace render {

// Unit shapes centred on the object: box 1x1x1; cylinder 1 across, 1 high along the
// object's up axis; plane 1x1 in the XZ plane facing up; sphere 1 across.
enum class PrimitiveShape { Box, Cylinder, Plane, Sphere };

class MeshRenderer : public engine::Component {
  HW_COMPONENT(MeshRenderer)
 public:
  PrimitiveShape shape = PrimitiveShape::Box;
  engine::Color color = engine::Color::white();  // alpha below 1 draws see-through
  bool castShadows = true;
  bool receiveShadows = true;
  bool unlit = false;  // lamps and markers: the colour as is, no light or shadow
  SharedMesh mesh;     // when set, drawn instead of the shape
};

// A child object carrying a primitive, for scene builders.
struct PrimitiveDef {
  const char* name = "Primitive";
  PrimitiveShape shape = PrimitiveShape::Box;
  engine::Vec3 position{};                   // local, m
  engine::Vec3 scale = engine::Vec3::one();  // local size, m
  engine::Vec3 eulerAngles{};                // local, degrees
  engine::Color color = engine::Color::white();
  bool castShadows = true;
  bool unlit = false;
};

MeshRenderer* addPrimitive(engine::GameObject& parent, const PrimitiveDef& def);

// A child object showing a model mesh at `position` (local, m), turned by `eulerAngles`.
MeshRenderer* addModel(engine::GameObject& parent, const char* name, SharedMesh mesh,
                       engine::Vec3 position = {}, engine::Vec3 eulerAngles = {}, bool castShadows = true);

}  // namespace render
