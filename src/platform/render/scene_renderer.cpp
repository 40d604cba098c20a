/*
 * Draws the engine's 3D scene into the window, or into a multisampled target copied there
 * afterwards. Each frame draw() has SceneBatches bring its chunks and loose renderers up to date,
 * uploads the geometry that is new, draws the shadow map when one is wanted, then draws the
 * cameras in turn. Each pass first culls into the shared pass_ lists and refills the one instance
 * buffer, so both hold only the latest pass and must be used before the next cull. init() has to
 * succeed in a GL context before anything but a clear is drawn; release() makes way for a new
 * context.
 */
#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/camera_matrices.h"
#include "platform/render/light.h"
#include "platform/render/quality.h"
#include "platform/render/render_settings.h"
#include "platform/render/scene_shaders.h"
#include "platform/render/shadow_fit.h"
#include "platform/render/view_math.h"

namespace render {

namespace {

// Used both to bind the textures and to fill the sampler uniforms in drawCamera, so the two cannot
// drift apart.
constexpr int kShadowUnit = 0, kTextureUnit = 1;

// The colour without its alpha, as light colours need it.
glm::vec3 rgb(engine::Color c) { return {c.r, c.g, c.b}; }

// The per-vertex attributes of BatchVertex in the bound buffer.
void vertexLayout() {
  using shaders::kColor, shaders::kFlags, shaders::kLook, shaders::kNormal, shaders::kPosition, shaders::kUv;
  // A vertex takes 44 bytes: position at 0, normal at 12, colour at 24, flags at 28, look at 32,
  // uv at 36.
  const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
  auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
  // Each pointer call records the array buffer bound at that moment in the bound vertex array, so
  // both must be bound before this function runs.
  gl::VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, position)));
  gl::VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, normal)));
  // Normalised: a byte of 255 reaches the shader as 1.0. Flags and look below are not, so
  // kVertexTinted arrives as 4.0 and a look byte as 0 to 255.
  gl::VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(BatchVertex, color)));
  gl::VertexAttribPointer(kFlags, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(BatchVertex, flags)));
  gl::VertexAttribPointer(kLook, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(offsetof(BatchVertex, look)));
  gl::VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(BatchVertex, uv)));
  for (GLuint a : {kPosition, kNormal, kColor, kFlags, kLook, kUv}) gl::EnableVertexAttribArray(a);
}

// Draw calls take the start in the bound index buffer as a byte offset dressed as a pointer: index
// 36 becomes 144.
void* indexOffset(std::size_t first) { return reinterpret_cast<void*>(first * sizeof(std::uint32_t)); }

}  // namespace

// Builds the programs first and the GL objects after them. A failed build leaves ready_ false, and
// draw() then clears the window and returns 0. A second call after success does nothing.
bool SceneRenderer::init() {
  if (ready_) return true;
  const std::string version = "#version 330 core\n";
  for (int variant = 0; variant < 4; ++variant) {
    // Bit 0 of the variant is shadows, bit 1 highlights: variant 2 has highlights without shadows.
    // drawCamera picks its program by the same bits, so change both together.
    const int shadows = variant & 1, highlights = variant >> 1;
    const std::string head = version + "#define HW_SHADOWS " + std::to_string(shadows) + "\n#define HW_HIGHLIGHTS " +
                             std::to_string(highlights) + "\n";
    const std::string vs = head + shaders::kLitVertex, fs = head + shaders::kLitFragment;
    ShaderProgram& p = lit_[variant].program;
    const std::string name = std::string("lit") + (shadows ? " with shadows" : "") + (highlights ? " and highlights" : "");
    if (!p.build(name.c_str(), vs.c_str(), fs.c_str())) return false;
    // Filled by position: a new uniform must go in at the same place here as in the struct.
    lit_[variant].u = {
        p.uniform("uViewProj"),   p.uniform("uLightViewProj"), p.uniform("uToLight"),   p.uniform("uLightColor"),
        p.uniform("uSkyLight"),   p.uniform("uGroundLight"),   p.uniform("uZenith"),    p.uniform("uShadowMap"),
        p.uniform("uTextures"),   p.uniform("uShadowStrength"), p.uniform("uFog"),      p.uniform("uFogColor"),
        p.uniform("uFogRange"),   p.uniform("uCamPos"),        p.uniform("uTime"),      p.uniform("uSnow")};
  }
  // One program for chunks and instances alike: a second for chunks saved little per frame
  // and cost a compile more on the first.
  const std::string depthVs = version + shaders::kDepthVertex;
  if (!depth_.build("depth", depthVs.c_str(), shaders::kDepthFragment)) return false;
  depthViewProj_ = depth_.uniform("uViewProj");
  if (!sky_.build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) return false;
  sky_u_ = {sky_.uniform("uInvViewProj"), sky_.uniform("uToLight"), sky_.uniform("uSunColor"),
            sky_.uniform("uHorizon"), sky_.uniform("uZenith")};

  gl::GenBuffers(1, &meshVbo_);
  gl::GenBuffers(1, &meshIbo_);
  gl::GenBuffers(1, &instanceVbo_);
  gl::GenVertexArrays(1, &meshVao_);
  // The vertex array remembers the index buffer bound while it is bound, so later draws and index
  // uploads need only bind meshVao_.
  gl::BindVertexArray(meshVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  vertexLayout();
  // A divisor of 1 moves these attributes on once per instance instead of once per vertex. Their
  // pointers are set later, batch by batch, in bindInstances.
  for (GLuint a = shaders::kInstanceFirst; a < shaders::kInstanceFirst + shaders::kInstanceCount; ++a) {
    gl::EnableVertexAttribArray(a);
    gl::VertexAttribDivisor(a, 1);
  }
  // Stays without attributes; it exists because the core profile draws nothing without a vertex
  // array bound.
  gl::GenVertexArrays(1, &skyVao_);
  gl::BindVertexArray(0);
  textures_.start();
  meshesReady_ = false;
  ready_ = true;
  return true;
}

// Deletes the GL objects and zeroes their names, so a repeated call does not delete them twice and
// init() can start over. It must run while the context that owns them is still current.
void SceneRenderer::release() {
  if (!gl::DeleteBuffers) return;  // no context was ever made
  for (ChunkGpu& c : chunkGpu_) {
    if (c.vbo) gl::DeleteBuffers(1, &c.vbo);
    if (c.ibo) gl::DeleteBuffers(1, &c.ibo);
    if (c.vao) gl::DeleteVertexArrays(1, &c.vao);
  }
  chunkGpu_.clear();
  for (GLuint* b : {&meshVbo_, &meshIbo_, &instanceVbo_})
    if (*b) gl::DeleteBuffers(1, b), *b = 0;
  for (GLuint* a : {&meshVao_, &skyVao_})
    if (*a) gl::DeleteVertexArrays(1, a), *a = 0;
  modelRanges_.clear();
  meshesReady_ = false;
  if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
  if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
  shadowTex_ = shadowFbo_ = 0;
  shadowSize_ = 0;
  // A new context may manage what the old one could not, so the shadow map gets another try.
  shadowFailed_ = false;
  textures_.release();
  msaa_.release();
  for (LitProgram& l : lit_) l.program.release();
  depth_.release();
  sky_.release();
  // The GPU copies are gone: the next context gets every chunk built and uploaded again.
  batches_.rebuildAll();
  ready_ = false;
}

// Packs the primitive shapes and the loose models into one vertex and one index buffer, so that
// instanced batches share a single vertex array. One newcomer repacks everything, and the ranges
// are computed anew with it.
void SceneRenderer::uploadMeshes() {
  // Again only when a model appears that is not on the GPU (or one there was freed and a
  // new one took its address).
  bool fresh = !meshesReady_;
  for (const SharedMesh& m : batches_.looseModels()) {
    auto it = modelRanges_.find(m.get());
    // The owner is compared as well as the address: a freed model's weak pointer locks to null,
    // which differs from the new mesh at the same address.
    if (it == modelRanges_.end() || it->second.owner.lock() != m) fresh = true;
  }
  if (!fresh) return;
  IndexedVertices all;
  auto append = [&](const IndexedVertices& m) {
    // Indices count from the start of their own mesh, so they are shifted by the vertices already
    // packed: after 100 vertices, index 2 becomes 102.
    auto base = static_cast<std::uint32_t>(all.vertices.size());
    // Taken before the indices are added, so that the size so far is where this mesh begins.
    MeshRange r{all.indices.size(), static_cast<GLsizei>(m.indices.size())};
    all.vertices.insert(all.vertices.end(), m.vertices.begin(), m.vertices.end());
    for (std::uint32_t i : m.indices) all.indices.push_back(base + i);
    return r;
  };
  for (PrimitiveShape s : {PrimitiveShape::Box, PrimitiveShape::Cylinder, PrimitiveShape::Plane, PrimitiveShape::Sphere})
    primitiveRanges_[static_cast<int>(s)] = append(instanceVertices(s));
  // Models that are alive but not shown now keep their entries and are packed again, so their
  // return does not force another upload.
  std::erase_if(modelRanges_, [](const auto& entry) { return entry.second.owner.expired(); });
  for (const SharedMesh& m : batches_.looseModels()) modelRanges_[m.get()].owner = m;
  for (auto& [key, entry] : modelRanges_)
    if (SharedMesh m = entry.owner.lock()) entry.range = append(instanceVertices(*m));
  gl::BindVertexArray(meshVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.vertices.size() * sizeof(BatchVertex)),
                 all.vertices.data(), GL_STATIC_DRAW);
  // Lands in meshIbo_, which binding meshVao_ brought back; without that bind it would go to
  // whichever index buffer was current.
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.indices.size() * sizeof(std::uint32_t)),
                 all.indices.data(), GL_STATIC_DRAW);
  gl::BindVertexArray(0);
  meshesReady_ = true;
}

// Where a batch's triangles lie in the shared buffers. Null for a model that was never packed;
// drawInstances then skips the batch. The pointer holds until the model ranges next change.
const SceneRenderer::MeshRange* SceneRenderer::rangeOf(const InstanceBatch& b) const {
  if (!b.model) return &primitiveRanges_[static_cast<int>(b.shape)];
  auto it = modelRanges_.find(b.model);
  return it == modelRanges_.end() ? nullptr : &it->second.range;
}

// Keeps one GPU copy per chunk, matched by index, so entry i must always belong to chunk i. Runs
// after the batches' update and before any pass draws, since drawChunks takes its vertex arrays
// from here.
void SceneRenderer::uploadChunks() {
  std::vector<StaticChunk>& chunks = batches_.chunks();
  if (chunkGpu_.size() < chunks.size()) chunkGpu_.resize(chunks.size());
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    StaticChunk& c = chunks[i];
    ChunkGpu& g = chunkGpu_[i];
    // An unchanged chunk must be skipped for correctness too, not just speed: its geometry was
    // emptied after the last upload, and uploading again would replace good data with nothing.
    if (!c.dirty && g.vao && g.version == c.version) continue;
    // The instance attributes are left disabled in a chunk's vertex array, which is what makes the
    // shader read the constants from setChunkConstants.
    if (!g.vao) {
      gl::GenVertexArrays(1, &g.vao);
      gl::GenBuffers(1, &g.vbo);
      gl::GenBuffers(1, &g.ibo);
      gl::BindVertexArray(g.vao);
      gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
      gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      vertexLayout();
    }
    gl::BindVertexArray(g.vao);
    // The array buffer binding is not part of the vertex array and must be made by hand; the index
    // buffer comes back with it. New data in the same buffer leaves the attribute pointers valid.
    gl::BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.geometry.vertices.size() * sizeof(BatchVertex)),
                   c.geometry.vertices.data(), GL_STATIC_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(c.geometry.indices.size() * sizeof(std::uint32_t)),
                   c.geometry.indices.data(), GL_STATIC_DRAW);
    g.version = c.version;
    c.dirty = false;
    // The driver holds its own copy: ours would only double the memory.
    c.geometry = {};
  }
  gl::BindVertexArray(0);
}

// These values belong to the context, not to a vertex array, and an instanced draw that reads the
// same attributes from a buffer may leave them undefined. So drawChunks sets them afresh on each
// call that has something to draw.
void SceneRenderer::setChunkConstants() {
  // Chunks are already in the world: the instance attributes hold still at identity.
  const GLuint m = shaders::kInstanceFirst;
  gl::VertexAttrib4f(m + 0, 1, 0, 0, 0);
  gl::VertexAttrib4f(m + 1, 0, 1, 0, 0);
  gl::VertexAttrib4f(m + 2, 0, 0, 1, 0);
  gl::VertexAttrib4f(m + 3, 0, 0, 0, 1);
  gl::VertexAttrib4f(m + 4, 1, 1, 1, 1);  // colour
  gl::VertexAttrib4f(m + 5, 1, 0, 0, 0);  // receives shadows, lit
  gl::VertexAttrib4f(m + 6, 0, 0, 1, 0);  // look: unused, the vertices hold theirs
  // The normal matrix, also identity, in the three slots where bindInstances puts its columns.
  gl::VertexAttrib4f(m + 7, 1, 0, 0, 0);
  gl::VertexAttrib4f(m + 8, 0, 1, 0, 0);
  gl::VertexAttrib4f(m + 9, 0, 0, 1, 0);
}

// Points the instance attributes at the batch's first instance, since GL 3.3 has no draw call that
// takes a starting instance. An Instance is 40 floats, 160 bytes, so a batch with first = 3 begins
// at byte 480. meshVao_ must be bound, as the pointers are recorded there.
void SceneRenderer::bindInstances(std::uint32_t first) {
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  auto at = [base](std::size_t offset) { return reinterpret_cast<void*>(base + offset); };
  const GLuint m = shaders::kInstanceFirst;
  for (GLuint col = 0; col < 4; ++col)
    gl::VertexAttribPointer(m + col, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + col * 16));
  gl::VertexAttribPointer(m + 4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  gl::VertexAttribPointer(m + 5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params)));
  gl::VertexAttribPointer(m + 6, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, look)));
  // Columns lie 16 bytes apart but only three floats are read, which skips the padding.
  for (GLuint col = 0; col < 3; ++col)
    gl::VertexAttribPointer(m + 7 + col, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + col * 16));
}

// Draws the chunks the last cull left in pass_, in their order there, either the opaque or the
// see-through ones.
void SceneRenderer::drawChunks(bool transparent, bool castersOnly) {
  const std::vector<StaticChunk>& chunks = batches_.chunks();
  bool any = false;
  for (std::uint32_t i : pass_.chunks) {
    const StaticChunk& c = chunks[i];
    if (c.transparent != transparent) continue;
    if (!any) setChunkConstants(), any = true;
    gl::BindVertexArray(chunkGpu_[i].vao);
    // Casters' triangles come first in a chunk, so a shorter count is enough to leave the rest
    // out: with 900 indices of which 600 cast, the shadow map gets 200 triangles.
    auto count = static_cast<GLsizei>(castersOnly ? c.casterCount : c.indexCount);
    gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
    ++drawCalls_;
    triangles_ += count / 3;
  }
}

// Draws the batches of the last cull. pass_.instances must already be in instanceVbo_, in the same
// order, because each batch finds its instances by position. The shadow pass passes mirroredFaces
// as false: it culls no faces, so winding does not matter there.
void SceneRenderer::drawInstances(bool transparent, bool mirroredFaces) {
  bool bound = false;
  for (const InstanceBatch& b : pass_.batches) {
    const MeshRange* range = rangeOf(b);
    if (b.transparent != transparent || !range) continue;
    if (!bound) gl::BindVertexArray(meshVao_), bound = true;
    bindInstances(b.first);
    // This world is left-handed, so outward faces turn clockwise on screen; a mirroring
    // transform turns them back.
    if (mirroredFaces) gl::FrontFace(b.mirrored ? GL_CCW : GL_CW);
    gl::DrawElementsInstanced(GL_TRIANGLES, range->count, GL_UNSIGNED_INT, indexOffset(range->firstIndex),
                              static_cast<GLsizei>(b.count));
    ++drawCalls_;
    triangles_ += static_cast<long>(range->count / 3) * b.count;
    instancedTriangles_ += static_cast<long>(range->count / 3) * b.count;
  }
  // The last batch may have been a mirrored one; chunks drawn next count on clockwise fronts.
  gl::FrontFace(GL_CW);
}

// True when a depth target of this size is ready, making it anew when the size setting changes.
// After one failure it refuses until release() clears the flag.
bool SceneRenderer::ensureShadowMap(int size) {
  if (shadowFbo_ && shadowSize_ == size) return true;
  if (shadowFailed_) return false;  // logged once; the driver will not change its mind
  if (shadowTex_) gl::DeleteTextures(1, &shadowTex_);
  if (shadowFbo_) gl::DeleteFramebuffers(1, &shadowFbo_);
  gl::GenTextures(1, &shadowTex_);
  gl::BindTexture(GL_TEXTURE_2D, shadowTex_);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
  // With the comparison mode set below, linear filtering blends the results of neighbouring depth
  // tests, which softens shadow edges.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &shadowFbo_);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  // There is no colour attachment, and GL 3.3 calls the framebuffer incomplete if a draw or read
  // buffer still names one.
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

// Fills the shadow map with the depth of opaque casters seen from the light. The eye is the
// camera's, not the light's, so far models are chosen by their distance from the viewer. Leaves
// the window's framebuffer bound and the viewport at the map's size; the callers set their own.
void SceneRenderer::drawShadowMap(const glm::mat4& lightVP, const glm::vec3& eye) {
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  gl::Viewport(0, 0, shadowSize_, shadowSize_);
  // A clear obeys the scissor box and the depth mask, so either one left over from elsewhere could
  // keep old depth in the map.
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  // Depth writes happen only while the depth test is on.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
  // surfaces do not shadow themselves in stripes.
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(1.5f, 2.0f);
  // Both sides: thin slabs and planes cast even when seen edge-on from the light.
  gl::Disable(GL_CULL_FACE);
  depth_.use();
  gl::UniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(lightVP));
  // Only what lies in the light's box can cast into the part of the view it covers.
  batches_.cull(lightVP, true, pass_, false, &eye);
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass_.instances.size() * sizeof(Instance)),
                 pass_.instances.data(), GL_STREAM_DRAW);
  drawChunks(false, true);
  drawInstances(false, false);
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::Enable(GL_CULL_FACE);
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws one triangle with no vertex data, so the shader has to make its corners from the vertex
// index. Switches the program; the caller must select its own again.
void SceneRenderer::drawSky(const glm::mat4& viewProj, const Light* light) {
  sky_.use();
  glm::mat4 inv = glm::inverse(viewProj);
  gl::UniformMatrix4fv(sky_u_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  // Forward is the way the light travels, so the way to it is the opposite: light going (0, -1, 0)
  // gives (0, 1, 0). With no light the sun's colour is black.
  engine::Vec3 to = light ? -light->transform().forward().normalized() : engine::Vec3{0, -1, 0};
  glm::vec3 sun = light ? rgb(light->color) * light->intensity : glm::vec3(0);
  gl::Uniform3f(sky_u_.toLight, to.x, to.y, to.z);
  gl::Uniform3f(sky_u_.sunColor, sun.x, sun.y, sun.z);
  engine::Color h = RenderSettings::fogColor, z = RenderSettings::skyColor;
  gl::Uniform3f(sky_u_.horizon, h.r, h.g, h.b);
  gl::Uniform3f(sky_u_.zenith, z.r, z.g, z.b);
  // The sky must leave no depth behind, or it could hide see-through things drawn after it.
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  gl::BindVertexArray(skyVao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  gl::Enable(GL_CULL_FACE);
  gl::DepthMask(GL_TRUE);
}

// Draws one camera's view into its rectangle: clear, cull, opaque things, sky, then see-through
// things. The rectangle must not be empty, as its height divides the aspect ratio. Leaves the
// scissor test on.
void SceneRenderer::drawCamera(const Camera& cam, const PixelRect& vp, const Light* light, bool shadows,
                               const glm::mat4& lightVP, float time) {
  gl::Viewport(vp.x, vp.y, vp.w, vp.h);
  gl::Scissor(vp.x, vp.y, vp.w, vp.h);
  // The viewport does not limit a clear; the scissor does, and keeps this camera from wiping the
  // others' views.
  gl::Enable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  // An orthographic camera set to Sky gets its plain background colour instead.
  bool sky = cam.clearFlags == CameraClear::Sky && !cam.orthographic;
  switch (cam.clearFlags) {
    case CameraClear::SolidColor:
    case CameraClear::Sky:
      gl::ClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1);
      gl::Clear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    // Keeps the colours of cameras drawn earlier and lays this view over them.
    case CameraClear::DepthOnly: gl::Clear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
  }

  const engine::Transform& t = cam.transform();
  engine::Vec3 pos = t.position();
  glm::mat4 viewProj = projectionMatrix(cam, static_cast<float>(vp.w) / static_cast<float>(vp.h)) *
                       viewMatrix(pos, t.rotation());
  bool camShadows = shadows && !cam.orthographic;
  bool fog = RenderSettings::fog && cam.fog && !cam.orthographic;

  // Past the fog's end everything is the fog's colour, as the sky at the horizon is: cull there.
  glm::mat4 cullViewProj = viewProj;
  // Only the culling gets the nearer far plane, 10 beyond the fog's end: 310 for fog ending at
  // 300. Drawing keeps the full projection. A fog end outside the near and far planes changes
  // nothing.
  if (fog && RenderSettings::fogEndDistance > cam.nearClipPlane && RenderSettings::fogEndDistance < cam.farClipPlane) {
    cullViewProj = projectionMatrix(cam, static_cast<float>(vp.w) / static_cast<float>(vp.h),
                                    RenderSettings::fogEndDistance + 10) *
                   viewMatrix(pos, t.rotation());
  }
  glm::vec3 eye(pos.x, pos.y, pos.z);
  batches_.cull(cullViewProj, false, pass_, cam.orthographic, &eye);
  // Near chunks first, so the depth test spares the far ones' pixels.
  const std::vector<StaticChunk>& chunks = batches_.chunks();
  // The chunk of wide things (the ground) goes last: most of it lies under the rest.
  auto distance = [&](std::uint32_t i) {
    if (chunks[i].wide) return 1e30f;
    // Clamping the eye to the bounds gives the nearest point of the box: with the eye at x = 0 and
    // a box from 64 to 128 that is 64. Inside the box the distance is 0.
    glm::vec3 c = glm::clamp(eye, chunks[i].min, chunks[i].max);
    return glm::length(c - eye);
  };
  std::sort(pass_.chunks.begin(), pass_.chunks.end(),
            [&](std::uint32_t a, std::uint32_t b) { return distance(a) < distance(b); });
  gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass_.instances.size() * sizeof(Instance)),
                 pass_.instances.data(), GL_STREAM_DRAW);

  // Without a light these stand: straight up and black, which leaves the ambient colours to light
  // the scene.
  engine::Vec3 to{0, 1, 0};
  glm::vec3 lc(0);
  if (light) {
    to = -light->transform().forward().normalized();
    lc = rgb(light->color) * light->intensity;
  }
  engine::Color amb = RenderSettings::ambientLight, gr = RenderSettings::groundLight, ze = RenderSettings::skyColor;
  engine::Color fc = RenderSettings::fogColor;
  // The same bits as in init(): shadows and highlights together give 1 | 2 = 3.
  const LitProgram& lit = lit_[(camShadows ? 1 : 0) | (QualitySettings::current().highlights ? 2 : 0)];
  {
    const LitUniforms& u = lit.u;
    lit.program.use();
    gl::UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    gl::UniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(lightVP));
    gl::Uniform3f(u.camPos, pos.x, pos.y, pos.z);
    gl::Uniform3f(u.skyLight, amb.r, amb.g, amb.b);
    gl::Uniform3f(u.groundLight, gr.r, gr.g, gr.b);
    gl::Uniform3f(u.zenith, ze.r, ze.g, ze.b);
    gl::Uniform3f(u.toLight, to.x, to.y, to.z);
    gl::Uniform3f(u.lightColor, lc.x, lc.y, lc.z);
    gl::Uniform1f(u.shadowStrength, light ? engine::clamp01(light->shadowStrength) : 0.0f);
    gl::Uniform1f(u.fog, fog ? 1.0f : 0.0f);
    gl::Uniform3f(u.fogColor, fc.r, fc.g, fc.b);
    gl::Uniform2f(u.fogRange, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    gl::Uniform1f(u.time, time);
    gl::Uniform1f(u.snow, engine::clamp01(RenderSettings::snowCover));
    gl::Uniform1i(u.shadowMap, kShadowUnit);
    gl::Uniform1i(u.textures, kTextureUnit);
  }
  const ShaderProgram& litProgram = lit.program;
  gl::ActiveTexture(GL_TEXTURE0 + kShadowUnit);
  gl::BindTexture(GL_TEXTURE_2D, camShadows ? shadowTex_ : 0);
  textures_.bind(kTextureUnit, QualitySettings::current().anisotropy, waitForTextures);

  // Set in full for each camera, so that nothing here depends on the state the shadow pass or the
  // previous camera left.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);
  gl::Disable(GL_BLEND);
  drawChunks(false, false);
  drawInstances(false, true);
  // After the opaque things, whose depth then spares the sky the pixels they cover.
  if (sky) {
    drawSky(viewProj, light);
    // A program keeps its uniform values while another is in use, so they need not be set again.
    litProgram.use();
  }
  // See-through surfaces last, over what is behind them, without hiding each other.
  gl::Enable(GL_BLEND);
  // Alpha is blended apart so that an opaque target stays opaque: a source alpha of 0.25 over 1
  // gives 0.25 + 1 x 0.75 = 1.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  drawChunks(true, false);
  drawInstances(true, true);
  // Must be on again before the next depth clear, which would otherwise do nothing.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::FrontFace(GL_CW);
}

// Draws a frame and returns how many cameras were drawn. The window is cleared to black first,
// even when the renderer is not ready or there is no camera, so an old image never stays. The
// counters cover this call alone, shadow pass included.
int SceneRenderer::draw(engine::Engine& engine, int w, int h) {
  drawCalls_ = 0;
  triangles_ = 0;
  instancedTriangles_ = 0;
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, w, h);
  gl::ClearColor(0, 0, 0, 1);
  gl::DepthMask(GL_TRUE);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready_ || w <= 0 || h <= 0) return 0;

  std::vector<Camera*> cams = Camera::drawList(engine);
  if (cams.empty()) return 0;
  // The order matters: the update decides which models and chunks there are, the two uploads put
  // them on the GPU, and only then may a pass cull and draw them.
  batches_.update(engine);
  uploadMeshes();
  uploadChunks();

  Light* light = Light::mainDirectional(engine);
  const QualityPreset& q = QualitySettings::current();
  bool shadows = q.shadows && light && light->shadows != LightShadows::None && light->shadowStrength > 0;
  glm::mat4 lightVP(1);
  if (shadows) {
    // The shadow map follows the first perspective camera: the driving view.
    const Camera* focus = nullptr;
    for (const Camera* c : cams)
      if (!c->orthographic) { focus = c; break; }
    // With no perspective camera or no usable map, shadows go off for the whole frame and lightVP
    // stays the identity.
    shadows = focus && ensureShadowMap(q.shadowMapSize);
    if (shadows) {
      const engine::Transform& ft = focus->transform();
      ShadowFit fit = fitShadow(light->transform().forward(), ft.position(), ft.forward(), q.shadowDistance,
                                q.shadowMapSize);
      lightVP = fit.viewProjection;
      engine::Vec3 at = ft.position();
      drawShadowMap(lightVP, {at.x, at.y, at.z});
    }
  }

  bool multisampled = msaa_.begin(w, h, q.msaaSamples);
  // The clear at the top went to the window; the multisampled target is a separate one and needs
  // its own. Without it the cameras draw straight to the window.
  if (multisampled) {
    gl::Disable(GL_SCISSOR_TEST);
    gl::Viewport(0, 0, w, h);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Wrapped each hour, before narrowing, because a float loses fine steps as it grows: 3601.5
  // seconds become 1.5.
  auto time = static_cast<float>(std::fmod(engine.time().time, 3600.0));
  int drawn = 0;
  for (const Camera* cam : cams) {
    PixelRect vp = viewportPixels(cam->rect, w, h);
    if (vp.empty()) continue;
    drawCamera(*cam, vp, light, shadows, lightVP, time);
    ++drawn;
  }
  // The last camera left its rectangle as the scissor box, which must not limit what follows.
  gl::Disable(GL_SCISSOR_TEST);
  if (multisampled) msaa_.resolve();
  gl::Viewport(0, 0, w, h);
  gl::BindVertexArray(0);
  return drawn;
}

}  // namespace render
