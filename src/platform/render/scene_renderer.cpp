#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_matrices.h"
#include "platform/render/light.h"
#include "platform/render/mesh_data.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/view_math.h"

namespace render {

namespace {

// What both instanced vertex shaders start with: the vertex position and the instance's
// world matrix in attributes 2..5.
const char* kInstanceInputs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
mat4 instanceModel() { return mat4(iModel0, iModel1, iModel2, iModel3); }
)";

// The rest of the lit vertex shader, after kInstanceInputs. Per instance besides the
// matrix: colour in 6, flags in 7 (x: receives shadows, y: unlit), the normal matrix in 8..10.
const char* kLitVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iFlags;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vLight;
flat out vec4 vColor;
flat out vec2 vFlags;
void main() {
  vec4 w = instanceModel() * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
  vLight = uLightViewProj * w;
  vColor = iColor * aColor;
  vFlags = iFlags.xy;
  gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vLight;
flat in vec4 vColor;
flat in vec2 vFlags;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamPos;
out vec4 fragColor;

// One comparison with linear filtering: the driver blends the four nearest texels.
float lit(vec3 n) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.004 * (1.0 - dot(n, uToLight)), 0.0008);
  return texture(uShadowMap, vec3(p.xy, p.z - bias));
}

void main() {
  vec3 c = vColor.rgb;
  if (vFlags.y < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, uToLight), 0.0);
    float s = 1.0;
    if (uShadows == 1 && vFlags.x > 0.5 && ndl > 0.0) s = mix(1.0 - uShadowStrength, 1.0, lit(n));
    c = vColor.rgb * (uAmbient + uLightColor * ndl * s);
  }
  if (uFog == 1) {
    float d = length(vWorld - uCamPos);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, vColor.a);
}
)";

// The rest of the shadow-map vertex shader, after kInstanceInputs.
const char* kDepthVertex = R"(
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (instanceModel() * vec4(aPos, 1.0)); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr GLuint kInstanceAttr = 2;  // 2..5 matrix, 6 colour, 7 flags, 8..10 normal matrix
constexpr GLuint kInstanceAttrCount = 9;
constexpr GLuint kVertexColorAttr = 11;

glm::vec3 rgb(engine::Color c) { return {c.r, c.g, c.b}; }

}  // namespace

SceneRenderer::GpuMesh SceneRenderer::upload(const std::vector<ModelVertex>& v) {
  GpuMesh m;
  gl::GenVertexArrays(1, &m.vao);
  gl::GenBuffers(1, &m.vbo);
  gl::BindVertexArray(m.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, m.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(ModelVertex)), v.data(),
                 GL_STATIC_DRAW);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), nullptr);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(kVertexColorAttr, 4, GL_FLOAT, GL_FALSE, sizeof(ModelVertex),
                          reinterpret_cast<void*>(offsetof(ModelVertex, color)));
  gl::EnableVertexAttribArray(kVertexColorAttr);
  for (GLuint a = kInstanceAttr; a < kInstanceAttr + kInstanceAttrCount; ++a) {
    gl::EnableVertexAttribArray(a);
    gl::VertexAttribDivisor(a, 1);
  }
  m.count = static_cast<GLsizei>(v.size());
  gl::BindVertexArray(0);
  return m;
}

void SceneRenderer::freeMesh(GpuMesh& m) {
  if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
  if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
  m = {};
}

const SceneRenderer::GpuMesh& SceneRenderer::gpuMesh(const Batch& b) const {
  if (b.model) return models_.at(b.model).gpu;
  return meshes_[static_cast<int>(b.shape)];
}

bool SceneRenderer::init() {
  if (ready_) return true;
  const std::string litVertex = std::string(kInstanceInputs) + kLitVertex;
  const std::string depthVertex = std::string(kInstanceInputs) + kDepthVertex;
  if (!lit_.build("lit", litVertex.c_str(), kLitFragment) ||
      !depth_.build("depth", depthVertex.c_str(), kDepthFragment))
    return false;
  u_ = {lit_.uniform("uViewProj"),   lit_.uniform("uLightViewProj"), lit_.uniform("uToLight"),
        lit_.uniform("uLightColor"), lit_.uniform("uAmbient"),       lit_.uniform("uShadows"),
        lit_.uniform("uShadowMap"),  lit_.uniform("uShadowStrength"), lit_.uniform("uFog"),
        lit_.uniform("uFogColor"),   lit_.uniform("uFogRange"),      lit_.uniform("uCamPos")};
  depthViewProj_ = depth_.uniform("uViewProj");
  gl::GenBuffers(1, &instanceVbo_);

  const PrimitiveShape shapes[] = {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Plane,
                                   PrimitiveShape::Sphere};
  for (PrimitiveShape shape : shapes) {
    std::vector<ModelVertex> v;
    for (const MeshVertex& p : primitiveMesh(shape)) v.push_back({p.position, p.normal, engine::Color::white()});
    meshes_[static_cast<int>(shape)] = upload(v);
  }
  gl::BindVertexArray(0);
  ready_ = true;
  return true;
}

void SceneRenderer::release() {
  if (!gl::DeleteBuffers) return;  // no context was ever made
  for (GpuMesh& m : meshes_) freeMesh(m);
  for (auto& [key, model] : models_) freeMesh(model.gpu);
  models_.clear();
  if (instanceVbo_) gl::DeleteBuffers(1, &instanceVbo_);
  instanceVbo_ = 0;
  if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
  if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
  shadowTex_ = shadowFbo_ = 0;
  shadowSize_ = 0;
  shadowFailed_ = false;
  lit_.release();
  depth_.release();
  ready_ = false;
}

void SceneRenderer::collectObject(const engine::GameObject& o, const glm::mat4& parent) {
  if (!o.activeInHierarchy()) return;
  glm::mat4 world = parent * localMatrix(o.transform());
  if (auto* mr = o.getComponent<MeshRenderer>(); mr && mr->enabled() && mr->color.a > 0) {
    float det = glm::determinant(glm::mat3(world));
    if (std::fabs(det) > 1e-12f) {
      Item it{};
      std::memcpy(it.instance.model, glm::value_ptr(world), sizeof it.instance.model);
      engine::Color c = mr->color;
      it.instance.color[0] = c.r;
      it.instance.color[1] = c.g;
      it.instance.color[2] = c.b;
      it.instance.color[3] = c.a;
      it.instance.flags[0] = mr->receiveShadows ? 1.0f : 0.0f;
      it.instance.flags[1] = mr->unlit ? 1.0f : 0.0f;
      glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
      for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) it.instance.normal[col * 4 + row] = normal[col][row];
      float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                              glm::length(glm::vec3(world[2]))});
      if (mr->mesh && !mr->mesh->vertices.empty()) {
        const ModelMesh& mesh = *mr->mesh;
        auto found = models_.find(&mesh);
        if (found == models_.end()) {
          models_[&mesh] = {mr->mesh, upload(mesh.vertices)};
        } else if (found->second.owner.expired()) {  // a new mesh where a freed one lived
          freeMesh(found->second.gpu);
          found->second = {mr->mesh, upload(mesh.vertices)};
        }
        engine::Vec3 mid = (mesh.boundsMin + mesh.boundsMax) * 0.5f;
        it.center = glm::vec3(world * glm::vec4(mid.x, mid.y, mid.z, 1));
        it.radius = 0.5f * (mesh.boundsMax - mesh.boundsMin).length() * scale;
        it.model = &mesh;
      } else {
        it.center = glm::vec3(world[3]);
        // Unit primitives fit in a sphere of radius sqrt(3)/2; scaled by the longest axis.
        it.radius = 0.8661f * scale;
      }
      it.shape = mr->shape;
      it.castShadows = mr->castShadows && !mr->unlit && c.a >= 0.5f;
      it.mirrored = det < 0;
      it.transparent = c.a < 0.999f;
      items_.push_back(it);
    }
  }
  for (const auto& child : o.children()) collectObject(*child, world);
}

void SceneRenderer::collect(engine::Engine& engine) {
  items_.clear();
  for (engine::Scene* sc : engine.loadedScenes())
    for (const auto& root : sc->roots()) collectObject(*root, glm::mat4(1));
  // Models no object shows any more give their buffers back.
  for (auto it = models_.begin(); it != models_.end();) {
    if (it->second.owner.expired()) {
      freeMesh(it->second.gpu);
      it = models_.erase(it);
    } else {
      ++it;
    }
  }
  // Opaque before see-through; within each, one run per mesh and facing.
  auto key = [](const Item& i) {
    return std::make_tuple(i.transparent, i.model, static_cast<int>(i.shape), i.mirrored);
  };
  std::stable_sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) { return key(a) < key(b); });
}

void SceneRenderer::prepare(const glm::mat4& viewProjection, bool castersOnly) {
  Frustum frustum = frustumOf(viewProjection);
  instances_.clear();
  batches_.clear();
  for (const Item& it : items_) {
    if (castersOnly && !it.castShadows) continue;
    if (!intersects(frustum, it.center, it.radius)) continue;
    auto n = static_cast<GLsizei>(instances_.size());
    if (batches_.empty() || batches_.back().shape != it.shape || batches_.back().model != it.model ||
        batches_.back().mirrored != it.mirrored || batches_.back().transparent != it.transparent)
      batches_.push_back({it.shape, it.model, it.mirrored, it.transparent, n, 0});
    instances_.push_back(it.instance);
    batches_.back().count++;
  }
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
}

void SceneRenderer::bindBatch(const Batch& b) {
  gl::BindVertexArray(gpuMesh(b).vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(Instance);
  for (GLuint col = 0; col < 4; ++col)
    gl::VertexAttribPointer(kInstanceAttr + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + col * 4 * sizeof(float)));
  gl::VertexAttribPointer(kInstanceAttr + 4, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, color)));
  gl::VertexAttribPointer(kInstanceAttr + 5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, flags)));
  for (GLuint col = 0; col < 3; ++col)
    gl::VertexAttribPointer(kInstanceAttr + 6 + col, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                            reinterpret_cast<void*>(base + offsetof(Instance, normal) + col * 4 * sizeof(float)));
}

bool SceneRenderer::ensureShadowMap(int size) {
  if (shadowFbo_ && shadowSize_ == size) return true;
  if (shadowFailed_) return false;  // logged once; the driver will not change its mind
  if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
  if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
  gl::GenTextures(1, &shadowTex_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &shadowFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  gl::DrawBuffer(GL_NONE);
  gl::ReadBuffer(GL_NONE);
  bool ok = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    engine::Log::error("render: the shadow map cannot be made; drawing without shadows");
    shadowFailed_ = true;
    gl::DeleteTextures(1, &shadowTex_);
    gl::DeleteFramebuffers(1, &shadowFbo_);
    shadowTex_ = shadowFbo_ = 0;
    return false;
  }
  shadowSize_ = size;
  return true;
}

void SceneRenderer::drawShadowMap(const glm::mat4& lightVP) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, shadowSize_, shadowSize_);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  // Depth writes happen only while the depth test is on.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.0f);
  // Both sides: thin slabs and planes cast even when seen edge-on from the light.
  gl::Disable(GL_CULL_FACE);
  depth_.use();
  gl::UniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightVP));
  prepare(lightVP, true);
  for (const Batch& b : batches_) {
    bindBatch(b);
    gl::DrawArraysInstanced(GL_TRIANGLES, 0, gpuMesh(b).count, b.count);
  }
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::Enable(GL_CULL_FACE);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawBatches(bool transparent) {
  for (const Batch& b : batches_) {
    if (b.transparent != transparent) continue;
    bindBatch(b);
    // This world is left-handed, so outward faces turn clockwise on screen; a mirroring
    // transform turns them back.
    gl::FrontFace(b.mirrored ? GL_CCW : GL_CW);
    gl::DrawArraysInstanced(GL_TRIANGLES, 0, gpuMesh(b).count, b.count);
  }
}

void SceneRenderer::drawCamera(const Camera& cam, const PixelRect& vp, const Light* light, bool shadows,
                               const glm::mat4& lightVP) {
  gl::Viewport(vp.x, vp.y, vp.w, vp.h);
  gl::Scissor(vp.x, vp.y, vp.w, vp.h);
  gl::Enable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  switch (cam.clearFlags) {
    case CameraClear::SolidColor:
      gl::ClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::DepthOnly: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }

  const engine::Transform& t = cam.transform();
  engine::Vec3 pos = t.position();
  glm::mat4 viewProj = projectionMatrix(cam, static_cast<float>(vp.w) / static_cast<float>(vp.h)) *
                       viewMatrix(pos, t.rotation());
  bool camShadows = shadows && !cam.orthographic;
  bool fog = RenderSettings::fog && cam.fog && !cam.orthographic;

  prepare(viewProj, false);
  lit_.use();
  gl::UniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
  gl::UniformMatrix4fv(u_.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightVP));
  gl::Uniform3f(u_.camPos, pos.x, pos.y, pos.z);
  engine::Color amb = RenderSettings::ambientLight;
  gl::Uniform3f(u_.ambient, amb.r, amb.g, amb.b);
  if (light) {
    engine::Vec3 to = -light->transform().forward().normalized();
    glm::vec3 lc = rgb(light->color) * light->intensity;
    gl::Uniform3f(u_.toLight, to.x, to.y, to.z);
    gl::Uniform3f(u_.lightColor, lc.x, lc.y, lc.z);
    gl::Uniform1f(u_.shadowStrength, engine::clamp01(light->shadowStrength));
  } else {
    gl::Uniform3f(u_.toLight, 0, 1, 0);
    gl::Uniform3f(u_.lightColor, 0, 0, 0);
    gl::Uniform1f(u_.shadowStrength, 0);
  }
  gl::Uniform1i(u_.fog, fog ? 1 : 0);
  engine::Color fc = RenderSettings::fogColor;
  gl::Uniform3f(u_.fogColor, fc.r, fc.g, fc.b);
  gl::Uniform2f(u_.fogRange, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
  gl::Uniform1i(u_.shadowMap, 0);
  gl::Uniform1i(u_.shadows, camShadows ? 1 : 0);
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindTexture(GL_TEXTURE_2D, camShadows ? shadowTex_ : 0);

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::Disable(GL_BLEND);
  drawBatches(false);
  // See-through surfaces last, over what is behind them, without hiding each other.
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  drawBatches(true);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::FrontFace(GL_CW);
}

int SceneRenderer::draw(engine::Engine& engine, int w, int h) {
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, w, h);
  gl::ClearColor(0, 0, 0, 1);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_ || w <= 0 || h <= 0) return 0;

  std::vector<Camera*> cams = Camera::drawList(engine);
  if (cams.empty()) return 0;
  collect(engine);

  Light* light = Light::mainDirectional(engine);
  const QualityPreset& q = QualitySettings::current();
  bool shadows = q.shadows && light && light->shadows != LightShadows::None && light->shadowStrength > 0;
  glm::mat4 lightVP(1);
  if (shadows) {
    // The shadow map follows the first perspective camera: the driving view.
    const Camera* focus = nullptr;
    for (const Camera* c : cams)
      if (!c->orthographic) { focus = c; break; }
    shadows = focus && ensureShadowMap(q.shadowMapSize);
    if (shadows) {
      const engine::Transform& ft = focus->transform();
      ShadowFit fit = fitShadow(light->transform().forward(), ft.position(), ft.forward(), q.shadowDistance,
                                q.shadowMapSize);
      lightVP = fit.viewProjection;
      drawShadowMap(lightVP);
    }
  }

  int drawn = 0;
  for (const Camera* cam : cams) {
    PixelRect vp = viewportPixels(cam->rect, w, h);
    if (vp.empty()) continue;
    drawCamera(*cam, vp, light, shadows, lightVP);
    ++drawn;
  }
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, w, h);
  gl::BindVertexArray(0);
  return drawn;
}

}  // namespace render
