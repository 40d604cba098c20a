// Draws the 3D scene: every enabled camera in depth order into its viewport, the unit
// primitives of the active mesh renderers lit by the main directional light, with
// distance fog and, when the quality preset has shadows, the light's shadow map.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl_api.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/shader.h"

namespace engine {
class Engine;
class GameObject;
}

namespace render {

class Camera;
class Light;
struct PixelRect;

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer() { release(); }
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool init();
  void release();
  // Clears the screen and draws every camera. Returns the number of cameras drawn.
  int draw(engine::Engine& engine, int screenWidth, int screenHeight);

 private:
  // One drawn primitive: world matrix (columns), colour, flags (receives shadows, unlit)
  // and the normal matrix (three padded columns), worked out once here rather than for
  // every vertex.
  struct Instance {
    float model[16];
    float color[4];
    float flags[4];
    float normal[12];
  };
  // A run of instances of one shape drawn with one call.
  struct Batch {
    PrimitiveShape shape;
    const ModelMesh* model;  // null: the shape
    bool mirrored;
    bool transparent;
    GLsizei first, count;
  };
  struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    GLsizei count = 0;
  };
  // A model's buffers, uploaded the first time an object shows it, freed once no object
  // holds the mesh any more.
  struct Model {
    std::weak_ptr<const ModelMesh> owner;
    GpuMesh gpu;
  };

  static GpuMesh upload(const std::vector<ModelVertex>& vertices);
  static void freeMesh(GpuMesh& mesh);
  const GpuMesh& gpuMesh(const Batch& batch) const;
  void collect(engine::Engine& engine);
  void collectObject(const engine::GameObject& object, const glm::mat4& parent);
  // The instances a pass can see (casters only for the shadow map), batched and uploaded.
  void prepare(const glm::mat4& viewProjection, bool castersOnly);
  bool ensureShadowMap(int size);
  void drawShadowMap(const glm::mat4& lightViewProjection);
  void drawCamera(const Camera& camera, const PixelRect& viewport, const Light* light,
                  bool shadows, const glm::mat4& lightViewProjection);
  void drawBatches(bool transparent);
  void bindBatch(const Batch& batch);

  struct Item {
    Instance instance;
    glm::vec3 center;  // bounding sphere, world
    float radius;
    PrimitiveShape shape;
    const ModelMesh* model = nullptr;
    bool castShadows, mirrored, transparent;
  };
  std::vector<Item> items_;          // sorted into batch order
  std::vector<Instance> instances_;  // of the pass being drawn
  std::vector<Batch> batches_;
  GpuMesh meshes_[4];
  std::unordered_map<const ModelMesh*, Model> models_;
  GLuint instanceVbo_ = 0;
  ShaderProgram lit_, depth_;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  bool shadowFailed_ = false;
  bool ready_ = false;

  struct LitUniforms {
    GLint viewProj, lightViewProj, toLight, lightColor, ambient, shadows, shadowMap, shadowStrength,
        fog, fogColor, fogRange, camPos;
  } u_{};
  GLint depthViewProj_ = -1;
};

}  // namespace render
