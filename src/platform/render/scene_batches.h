// What the scene renderer draws, kept free of GL so it can be tested headless: the static
// renderers merged into chunks (one grid cell of the ground each, opaque and see-through
// apart; built when first drawn and rebuilt only when a member leaves), and the loose
// renderers gathered each frame as instances, batched by mesh. Passes then pick the
// chunks and instances their frustum can see.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/camera_matrices.h"
#include "platform/render/model_mesh.h"
#include "platform/render/mesh_renderer.h"

namespace engine {
class Engine;
}  // namespace engine

namespace render {

// One vertex on the GPU, of merged chunks and of instanced meshes alike.
struct BatchVertex {
  float position[3];
  float normal[3];
  std::uint8_t color[4];
  std::uint8_t flags[4];  // x: kVertex* bits; y, z, w unused
  // The surface's look (surface_look.h): texture layer, highlight x 255, sharpness,
  // reflection x 255. Ignored where kVertexInherits: the instance's surface holds.
  std::uint8_t look[4];
  float uv[2];  // texture repeats (Road: across 0..1)
};
inline constexpr std::uint8_t kVertexReceivesShadows = 1;
inline constexpr std::uint8_t kVertexUnlit = 2;
inline constexpr std::uint8_t kVertexTinted = 4;    // takes the instance's colour
inline constexpr std::uint8_t kVertexInherits = 8;  // takes the instance's surface

// Vertices and the triangles over them, three indices each.
struct IndexedVertices {
  std::vector<BatchVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// One drawn loose renderer: world matrix (columns), colour, params (x: receives shadows,
// y: unlit), the surface's look as BatchVertex::look holds it, and the normal matrix
// (three padded columns).
struct Instance {
  float model[16];
  float color[4];
  float params[4];
  float look[4];
  float normal[12];
};

struct StaticChunk {
  IndexedVertices geometry;          // shadow casters' triangles first; emptied once on the GPU
  std::uint32_t indexCount = 0;      // of the whole chunk
  std::uint32_t casterCount = 0;     // indices
  glm::vec3 min{0}, max{0};           // world bounds
  bool transparent = false;
  bool dirty = true;                  // vertices changed since the GPU copy
  std::uint64_t version = 0;          // grows with every rebuild
  // Members, with what they looked like when merged.
  struct Member {
    MeshRenderer* renderer;
    glm::vec3 position;
    glm::vec4 rotation;
    glm::vec3 scale;
    engine::Color color;
    const ModelMesh* model;
    std::uint8_t shape, surface, flags;
  };
  std::vector<Member> members;
  int cellX = 0, cellZ = 0;
  bool wide = false;  // things too big for one cell (the ground), in a chunk of their own
};

// A run of instances of one mesh drawn with one call.
struct InstanceBatch {
  const ModelMesh* model;  // null: the primitive shape
  PrimitiveShape shape;
  bool mirrored, transparent;
  std::uint32_t first, count;
};

// The vertices of a mesh for instancing, in its own frame, as the chunks lay them out.
IndexedVertices instanceVertices(PrimitiveShape shape);
IndexedVertices instanceVertices(const ModelMesh& mesh);

struct PassLists {
  std::vector<std::uint32_t> chunks;  // indices into chunks()
  std::vector<Instance> instances;
  std::vector<InstanceBatch> batches;  // opaque first, then see-through
};

class SceneBatches {
 public:
  static constexpr float kCellSize = 64;  // m: the side of a chunk's ground cell

  // Brings the chunks up to date and gathers the loose renderers. Once a frame.
  void update(engine::Engine& engine);
  // What a pass with this view-projection sees (only shadow casters for the shadow map).
  // With `boxesForModels` models come as boxes of their bounds in their mean colour: maps
  // seen from above, where a car is a few pixels, need not pay for its every triangle.
  // Given the eye, models further from it than their farDistance come in their far look.
  void cull(const glm::mat4& viewProjection, bool castersOnly, PassLists& out, bool boxesForModels = false,
            const glm::vec3* eye = nullptr) const;

  const std::vector<StaticChunk>& chunks() const { return chunks_; }
  std::vector<StaticChunk>& chunks() { return chunks_; }
  std::size_t looseCount() const { return loose_.size(); }
  // The GPU copies are gone (a new context): every chunk is built again at the next update.
  void rebuildAll() { rebuildAll_ = true; }
  // The models the loose renderers of the last update show (their far looks too), each once.
  const std::vector<SharedMesh>& looseModels() const { return looseModels_; }

 private:
  struct Loose {
    Instance instance;
    Instance box;  // a model's bounds as a unit box
    glm::vec3 center;
    float radius;
    const MeshRenderer* renderer;
    const ModelMesh* model;
    PrimitiveShape shape;
    bool castShadows, mirrored, transparent;
  };
  int chunkFor(int cellX, int cellZ, bool transparent);
  void rebuild(StaticChunk& chunk);
  void gatherLoose(engine::Engine& engine);

  std::vector<StaticChunk> chunks_;
  std::vector<Loose> loose_;  // sorted into batch order
  std::vector<SharedMesh> looseModels_;
  struct MeanColour {
    std::weak_ptr<const ModelMesh> owner;
    engine::Color colour;
  };
  std::unordered_map<const ModelMesh*, MeanColour> meanColours_;
  bool adopted_ = false;
  bool rebuildAll_ = false;  // the registry's baked renderers are in these chunks
};

}  // namespace render
