// Draws one primitive shape (unit size, scaled by the object's transform) in one colour
// and surface, or a code-built model mesh (model_mesh.h: its own colours and surfaces, its
// Paint pieces tinted by the colour). Objects that show the same model share one mesh.
//
// Material: `surface` says what a primitive is made of (surface.h: asphalt, kerb, facade,
// paint, glass, lamp, ...) and `color` tints it; a model's pieces carry their own surface.
// Lamps glow: surface Lamp (or unlit).
// Static: a renderer marked `isStatic` (markStatic for a whole tree, as the city does) is
// merged with the static ones near it into one vertex buffer the first time it is drawn,
// so the city costs a handful of draw calls. One that later moves, hides or changes
// leaves its batch and is drawn on its own (instanced with its likes) from then on.
#pragma once

#include <cstddef>

#include "platform/engine/component.h"
#include "platform/render/model_mesh.h"
#include "platform/render/surface.h"

namespace render {

class RendererRegistry;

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
  Surface surface = Surface::Plain;  // of the primitive `shape` (a model's pieces carry their own)
  bool isStatic = false;             // never moves: merged with its neighbours when first drawn

  ~MeshRenderer() override;
  void onEnable() override;
  void onDisable() override;
  // The static chunk it is merged into (-1: drawn on its own), and whether it left one.
  int staticChunk() const { return chunk_; }
  bool leftItsBatch() const { return loosened_; }

 private:
  friend class RendererRegistry;
  RendererRegistry* registry_ = nullptr;  // set while listed there
  std::size_t registrySlot_ = 0;
  int chunk_ = -1;
  bool loosened_ = false;  // never merged again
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
  Surface surface = Surface::Plain;
};

MeshRenderer* addPrimitive(engine::GameObject& parent, const PrimitiveDef& def);

// A child object showing a model mesh at `position` (local, m), turned by `eulerAngles`.
MeshRenderer* addModel(engine::GameObject& parent, const char* name, SharedMesh mesh,
                       engine::Vec3 position = {}, engine::Vec3 eulerAngles = {}, bool castShadows = true);

// Marks every mesh renderer in the tree (inactive ones too) static.
void markStatic(engine::GameObject& root);

}  // namespace render
