// Draws the 3D scene: every enabled camera in depth order into its viewport. The static
// city comes from a few merged chunks, everything that moves from instanced meshes (one
// call per mesh), both culled to each camera's view and, for the shadow map, to the
// light's box. Surfaces are lit per pixel by the main directional light and the sky,
// textured by their surface, fogged towards the horizon, and the sky fills what nothing
// covers. The quality preset turns on the shadow map and antialiasing.
// Internal to platform/render: the layer check keeps other modules out.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/gl_api.h"
#include "platform/render/msaa_target.h"
#include "platform/render/scene_batches.h"
#include "platform/render/shader.h"
#include "platform/render/surface_textures.h"

namespace engine {
class Engine;
}  // namespace engine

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
  // GL draw calls of the last draw(), the shadow map's included.
  int drawCalls() const { return drawCalls_; }
  long triangles() const { return triangles_; }  // sent to the driver in the last draw()
  long instancedTriangles() const { return instancedTriangles_; }  // of them, by instancing
  int msaaSamples() const { return msaa_.samples(); }
  const SceneBatches& batches() const { return batches_; }
  // The surfaces' textures are made while the first frames draw without them; set to wait
  // for them instead (pictures that must not depend on the machine's speed).
  bool waitForTextures = false;
  bool texturesReady() const { return textures_.ready(); }

 private:
  struct MeshRange {
    std::size_t firstIndex = 0;
    GLsizei count = 0;  // indices
  };
  struct ChunkGpu {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::uint64_t version = 0;
  };

  void uploadMeshes();
  void uploadChunks();
  bool ensureShadowMap(int size);
  void drawShadowMap(const glm::mat4& lightViewProjection, const glm::vec3& eye);
  void drawCamera(const Camera& camera, const PixelRect& viewport, const Light* light, bool shadows,
                  const glm::mat4& lightViewProjection, float time);
  void drawChunks(bool transparent, bool castersOnly);
  void drawInstances(bool transparent, bool mirroredFaces);
  void drawSky(const glm::mat4& viewProjection, const Light* light);
  void setChunkConstants();
  void bindInstances(std::uint32_t first);

  SceneBatches batches_;
  PassLists pass_;
  const MeshRange* rangeOf(const InstanceBatch& batch) const;
  // The meshes on the GPU: the primitives by shape, then models, held only weakly so a
  // model no object shows any more is dropped at the next upload.
  MeshRange primitiveRanges_[4];
  struct ModelRange {
    std::weak_ptr<const ModelMesh> owner;
    MeshRange range;
  };
  std::unordered_map<const ModelMesh*, ModelRange> modelRanges_;
  bool meshesReady_ = false;
  GLuint meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0, skyVao_ = 0;
  std::vector<ChunkGpu> chunkGpu_;
  // The lit surfaces without and with the shadow map (bit 0) and the highlights (bit 1),
  // their uniforms.
  struct LitUniforms {
    GLint viewProj, lightViewProj, toLight, lightColor, skyLight, groundLight, zenith, shadowMap, textures,
        shadowStrength, fog, fogColor, fogRange, camPos, time, snow;
  };
  struct LitProgram {
    ShaderProgram program;
    LitUniforms u{};
  };
  LitProgram lit_[4];
  ShaderProgram depth_, sky_;
  SurfaceTextures textures_;
  MsaaTarget msaa_;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  bool shadowFailed_ = false;
  bool ready_ = false;
  int drawCalls_ = 0;
  long triangles_ = 0, instancedTriangles_ = 0;

  GLint depthViewProj_ = -1;
  struct SkyUniforms {
    GLint invViewProj, toLight, sunColor, horizon, zenith;
  } sky_u_{};
};

}  // namespace render
