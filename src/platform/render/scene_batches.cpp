/*
 * Turns the registry's mesh renderers into what the passes draw: static ones merged in world space
 * into chunks per ground cell, the rest as per-instance data. update() comes first: it drops
 * members that left, loosens those that changed, merges new static ones, rebuilds the touched
 * chunks and gathers the loose list. cull() then reads both and writes the visible chunks and
 * instance runs for one view. Chunk indices are shared with the registry, so chunks must keep
 * their places.
 */
#include "platform/render/scene_batches.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <tuple>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/engine.h"
#include "platform/render/mesh_data.h"
#include "platform/render/renderer_registry.h"
#include "platform/render/surface_look.h"

namespace render {

namespace {

constexpr int kWideCell = INT_MIN;  // objects too big for one cell share a chunk

std::uint8_t byte01(float v) { return static_cast<std::uint8_t>(std::lround(engine::clamp01(v) * 255)); }

struct SourceVertex {
  engine::Vec3 position, normal;
  engine::Color color;
  Surface surface;
};
struct Source {
  std::vector<SourceVertex> vertices;  // three per triangle
  engine::Vec3 min, max;              // bounds, the mesh's own frame
  bool primitive;
};

// A renderer without a mesh, or with an empty one, falls back to its primitive shape, whose
// vertices take the renderer's surface. Vertices of a model that no piece covers stay Paint, and a
// piece reaching past the vertex list is cut off at its end.
Source sourceOf(const MeshRenderer& r) {
  Source out;
  if (r.mesh && !r.mesh->vertices.empty()) {
    const ModelMesh& m = *r.mesh;
    out.vertices.reserve(m.vertices.size());
    for (const ModelVertex& v : m.vertices) out.vertices.push_back({v.position, v.normal, v.color, Surface::Paint});
    for (const ModelPiece& p : m.pieces)
      for (std::uint32_t i = p.first; i < p.first + p.count && i < out.vertices.size(); ++i)
        out.vertices[i].surface = p.surface;
    out.min = m.boundsMin;
    out.max = m.boundsMax;
    out.primitive = false;
    return out;
  }
  for (const MeshVertex& v : primitiveMesh(r.shape))
    out.vertices.push_back({v.position, v.normal, engine::Color::white(), r.surface});
  out.min = {-0.5f, -0.5f, -0.5f};
  out.max = {0.5f, 0.5f, 0.5f};
  out.primitive = true;
  return out;
}

// Centre and half size of a mesh's bounds.
struct Extent {
  glm::vec3 mid, half;
};
// Must choose between mesh and unit cube by the same test as sourceOf(), or the culling sphere
// would not fit what is drawn.
Extent extentOf(const MeshRenderer& r) {
  engine::Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
  if (r.mesh && !r.mesh->vertices.empty()) lo = r.mesh->boundsMin, hi = r.mesh->boundsMax;
  glm::vec3 l(lo.x, lo.y, lo.z), h(hi.x, hi.y, hi.z);
  return {0.5f * (l + h), 0.5f * (h - l)};
}

// Texture coordinates of a vertex: planar along the face's main axis, in metres of the
// object (its scale applied) from its lower corner, centred so a facade's bays sit evenly
// between its corners; roads run their texture once across their shorter side.
void textureCoords(Surface s, engine::Vec3 p, engine::Vec3 n, engine::Vec3 min, engine::Vec3 max, glm::vec3 scale,
                   float out[2]) {
  const SurfaceLook& look = surfaceLook(s);
  glm::vec3 lo(min.x, min.y, min.z), ext(max.x - min.x, max.y - min.y, max.z - min.z);
  glm::vec3 q = (glm::vec3(p.x, p.y, p.z) - lo) * scale;
  glm::vec3 size = ext * scale;
  float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  int u = 0, v = 2;  // top and bottom faces: x across, z up the texture
  // The texture lies in the plane across the normal's largest part: an x-facing wall runs z across
  // and y up. On a tie x goes before z, and z before y.
  if (ax >= ay && ax >= az) u = 2, v = 1;
  else if (az >= ay && az >= ax) u = 0, v = 1;
  if (s == Surface::Road && ay >= ax && ay >= az) {
    bool alongX = size.x >= size.z;
    int across = alongX ? 2 : 0, along = alongX ? 0 : 2;
    // The shorter side spans 0 to 1 whatever its width, so edge lines and wheel tracks fit the
    // road; only the length repeats by the period. On a road 8 m by 40 m, a point 2 m from the
    // edge gets 0.25.
    out[0] = size[across] > 0 ? q[across] / size[across] : 0;
    out[1] = q[along] / look.period.y;
    return;
  }
  auto centred = [](float at, float extent, float period) {
    // Rounds the side up to whole repeats and splits the spare evenly over both ends: 10 m with a
    // 4 m period gives 12 m, so the side runs from 0.25 to 2.75. The 0.01 keeps a side a hair over
    // 3 periods from counting as 4.
    float whole = std::ceil(extent / period - 0.01f) * period;
    return (at + (whole - extent) * 0.5f) / period;
  };
  out[0] = centred(q[u], size[u], look.period.x);
  out[1] = v == 1 ? q[v] / look.period.y : centred(q[v], size[v], look.period.y);
}

BatchVertex packVertex(glm::vec3 p, glm::vec3 n, engine::Color c, Surface surface, std::uint8_t flags,
                       const float uv[2]) {
  // Starts from zeros because Welder compares raw bytes: a byte left unset could make equal
  // corners look different.
  BatchVertex out{};
  out.position[0] = p.x, out.position[1] = p.y, out.position[2] = p.z;
  out.normal[0] = n.x, out.normal[1] = n.y, out.normal[2] = n.z;
  out.color[0] = byte01(c.r), out.color[1] = byte01(c.g), out.color[2] = byte01(c.b), out.color[3] = byte01(c.a);
  out.flags[0] = flags;
  const SurfaceLook& look = surfaceLook(surface);
  out.look[0] = static_cast<std::uint8_t>(look.layer);
  out.look[1] = byte01(look.highlight);
  out.look[2] = static_cast<std::uint8_t>(std::clamp(look.sharpness, 1.0f, 255.0f));
  out.look[3] = byte01(look.reflection);
  out.uv[0] = uv[0], out.uv[1] = uv[1];
  return out;
}

// Adds a vertex, reusing an identical one already added for the same piece (shared
// corners are shaded once).
class Welder {
 public:
  explicit Welder(IndexedVertices& out) : out_(out) {}
  void add(const BatchVertex& v) {
    std::string_view key(reinterpret_cast<const char*>(&v), sizeof v);
    // The map leads from a vertex's bytes to its index, so a repeat adds just an index. It starts
    // empty while out_ may already hold other pieces, hence the new index comes from the size of
    // out_ and not of the map.
    auto [it, fresh] = seen_.try_emplace(std::string(key), static_cast<std::uint32_t>(out_.vertices.size()));
    if (fresh) out_.vertices.push_back(v);
    out_.indices.push_back(it->second);
  }

 private:
  IndexedVertices& out_;
  std::unordered_map<std::string, std::uint32_t> seen_;
};

glm::vec3 columnLengths(const glm::mat4& m) {
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

bool castsShadows(const MeshRenderer& r) { return r.castShadows && !r.unlit && r.color.a >= 0.5f; }
bool unlitSurface(const MeshRenderer& r) { return r.unlit || r.surface == Surface::Lamp; }

// Snapshot of what shapes the baked triangles, for sameLook() to compare later; a new renderer
// field that bakeInto() reads belongs in both. The flag bits are 1 casts, 2 receives, 4 unlit, so
// a lit object that does both has 3.
StaticChunk::Member memberOf(MeshRenderer& r) {
  const engine::Transform& t = r.transform();
  engine::Vec3 p = t.position(), s = t.lossyScale();
  engine::Quat q = t.rotation();
  return {&r,
          {p.x, p.y, p.z},
          {q.x, q.y, q.z, q.w},
          {s.x, s.y, s.z},
          r.color,
          r.mesh.get(),
          static_cast<std::uint8_t>(r.shape),
          static_cast<std::uint8_t>(r.surface),
          static_cast<std::uint8_t>((r.castShadows ? 1 : 0) | (r.receiveShadows ? 2 : 0) | (r.unlit ? 4 : 0))};
}

// Compares exactly, with no tolerance: the smallest move takes a renderer out of its chunk. Meshes
// are compared by address.
bool sameLook(const StaticChunk::Member& a, const StaticChunk::Member& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale && a.color == b.color &&
         a.model == b.model && a.shape == b.shape && a.surface == b.surface && a.flags == b.flags;
}

// Appends a renderer's triangles in world space.
void bakeInto(IndexedVertices& out, glm::vec3& lo, glm::vec3& hi, const MeshRenderer& r) {
  Source src = sourceOf(r);
  glm::mat4 world = worldMatrix(r.transform());
  // Normals need the inverse transpose, or uneven scaling would tilt them off the surface. The
  // inverse exists because drawable() turns away flattened transforms before the merge.
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
  bool mirrored = glm::determinant(glm::mat3(world)) < 0;
  glm::vec3 scale = columnLengths(world);
  std::uint8_t baseFlags = static_cast<std::uint8_t>((r.receiveShadows ? kVertexReceivesShadows : 0) |
                                                     (unlitSurface(r) ? kVertexUnlit : 0));
  Welder weld(out);
  const std::vector<SourceVertex>& verts = src.vertices;
  for (std::size_t i = 0; i + 2 < verts.size(); i += 3) {
    // A mirroring transform turns the winding round: take the corners the other way.
    const std::size_t order[3] = {i, mirrored ? i + 2 : i + 1, mirrored ? i + 1 : i + 2};
    for (std::size_t k : order) {
      const SourceVertex& v = verts[k];
      // A model's paint takes the renderer's colour (one car body, many paints); a
      // primitive takes it whole.
      const bool tinted = !r.mesh || v.surface == Surface::Paint;
      engine::Color c = tinted ? engine::Color{v.color.r * r.color.r, v.color.g * r.color.g, v.color.b * r.color.b, r.color.a}
                               : engine::Color{v.color.r, v.color.g, v.color.b, r.color.a};
      std::uint8_t flags = baseFlags;
      if (v.surface == Surface::Lamp) flags |= kVertexUnlit;
      float uv[2];
      textureCoords(v.surface, v.position, v.normal, src.min, src.max, scale, uv);
      glm::vec3 p = glm::vec3(world * glm::vec4(v.position.x, v.position.y, v.position.z, 1));
      glm::vec3 n = glm::normalize(normalMatrix * glm::vec3(v.normal.x, v.normal.y, v.normal.z));
      weld.add(packVertex(p, n, c, v.surface, flags, uv));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
}

bool drawable(const MeshRenderer& r) {
  if (r.mesh && r.mesh->vertices.empty()) return false;
  if (r.color.a <= 0) return false;
  // The determinant is the volume scale. A scale of 0.001 on each axis gives 1e-9 and passes; a
  // zero on one axis gives 0, which leaves no inverse for the normals.
  return std::fabs(glm::determinant(glm::mat3(worldMatrix(r.transform())))) > 1e-12f;
}

}  // namespace

// Builds one unit shape in its own frame for its instances to share. Surface and colour differ by
// renderer, so Plain and white are packed here and gatherLoose() puts the real ones in the
// instance.
IndexedVertices instanceVertices(PrimitiveShape shape) {
  IndexedVertices out;
  Welder weld(out);
  for (const MeshVertex& v : primitiveMesh(shape)) {
    float uv[2];
    textureCoords(Surface::Plain, v.position, v.normal, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, glm::vec3(1), uv);
    weld.add(packVertex({v.position.x, v.position.y, v.position.z}, {v.normal.x, v.normal.y, v.normal.z},
                        engine::Color::white(), Surface::Plain,
                        kVertexReceivesShadows | kVertexTinted | kVertexInherits, uv));
  }
  return out;
}

// Same surface rules as bakeInto(), but in the mesh's own frame and before the renderer's colour
// is known, so Paint vertices are flagged as tinted and not multiplied.
IndexedVertices instanceVertices(const ModelMesh& mesh) {
  IndexedVertices out;
  Welder weld(out);
  std::vector<Surface> surfaces(mesh.vertices.size(), Surface::Paint);
  for (const ModelPiece& p : mesh.pieces)
    for (std::uint32_t i = p.first; i < p.first + p.count && i < surfaces.size(); ++i) surfaces[i] = p.surface;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const ModelVertex& v = mesh.vertices[i];
    float uv[2];
    textureCoords(surfaces[i], v.position, v.normal, mesh.boundsMin, mesh.boundsMax, glm::vec3(1), uv);
    std::uint8_t flags = kVertexReceivesShadows | (surfaces[i] == Surface::Paint ? kVertexTinted : 0);
    if (surfaces[i] == Surface::Lamp) flags |= kVertexUnlit;
    weld.add(packVertex({v.position.x, v.position.y, v.position.z}, {v.normal.x, v.normal.y, v.normal.z}, v.color,
                        surfaces[i], flags, uv));
  }
  return out;
}

// Finds the chunk of a cell or appends an empty one. See-through objects get chunks of their own,
// so a cell has up to two. Chunks whose members have all left stay in place, since the registry
// holds indices into this list.
int SceneBatches::chunkFor(int cellX, int cellZ, bool transparent) {
  for (std::size_t i = 0; i < chunks_.size(); ++i)
    if (chunks_[i].cellX == cellX && chunks_[i].cellZ == cellZ && chunks_[i].transparent == transparent)
      return static_cast<int>(i);
  StaticChunk c;
  c.cellX = cellX;
  c.cellZ = cellZ;
  c.transparent = transparent;
  c.wide = cellX == kWideCell;
  chunks_.push_back(std::move(c));
  return static_cast<int>(chunks_.size() - 1);
}

void SceneBatches::rebuild(StaticChunk& chunk) {
  chunk.geometry.vertices.clear();
  chunk.geometry.indices.clear();
  glm::vec3 lo(1e30f), hi(-1e30f);
  // Later members first: builders make the ground before what stands on it, so drawing
  // the standing things first lets the depth test skip the ground's hidden pixels.
  for (bool casters : {true, false}) {
    for (auto m = chunk.members.rbegin(); m != chunk.members.rend(); ++m)
      if (castsShadows(*m->renderer) == casters) bakeInto(chunk.geometry, lo, hi, *m->renderer);
    // Casters are baked first, so this count is the length of the index prefix a shadow pass
    // draws, while indexCount covers the whole chunk.
    if (casters) chunk.casterCount = static_cast<std::uint32_t>(chunk.geometry.indices.size());
  }
  chunk.indexCount = static_cast<std::uint32_t>(chunk.geometry.indices.size());
  if (chunk.geometry.indices.empty()) lo = hi = glm::vec3(0);
  chunk.min = lo;
  chunk.max = hi;
  chunk.dirty = true;
  ++chunk.version;
}

void SceneBatches::update(engine::Engine& engine) {
  RendererRegistry& reg = RendererRegistry::of(engine);
  // Chunks another batcher (an earlier renderer) made are not these: merge afresh.
  if (!adopted_) {
    reg.unbakeAll();
    adopted_ = true;
  }
  std::vector<bool> stale(chunks_.size(), rebuildAll_);
  rebuildAll_ = false;

  // Members that were hidden or destroyed leave their chunk.
  for (auto [index, gone] : reg.takeLeavers()) {
    if (index < 0 || static_cast<std::size_t>(index) >= chunks_.size()) continue;
    auto& members = chunks_[static_cast<std::size_t>(index)].members;
    // Must come before the check for changes below, which reads through each member's renderer:
    // one that left may already be destroyed, and here its pointer is just compared.
    std::erase_if(members, [leaver = gone](const StaticChunk::Member& m) { return m.renderer == leaver; });
    stale[static_cast<std::size_t>(index)] = true;
  }
  // Members that moved or changed since they were merged are drawn on their own from now on.
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    auto& members = chunks_[i].members;
    for (std::size_t k = 0; k < members.size();) {
      if (sameLook(members[k], memberOf(*members[k].renderer))) {
        ++k;
        continue;
      }
      reg.loosen(members[k].renderer);
      // The last member fills the gap, and k stays put so that one is checked next.
      members[k] = members.back();
      members.pop_back();
      stale[i] = true;
    }
  }
  // Static renderers not merged yet join the chunk of their ground cell.
  std::vector<MeshRenderer*> fresh;
  // Collected first, because bake() below reorders the loose list being walked. Renderers that
  // have left a batch before are passed over.
  for (MeshRenderer* r : reg.loose())
    if (r->isStatic && !r->leftItsBatch() && drawable(*r)) fresh.push_back(r);
  for (MeshRenderer* r : fresh) {
    Extent e = extentOf(*r);
    glm::mat4 world = worldMatrix(r->transform());
    glm::vec3 c = glm::vec3(world * glm::vec4(e.mid, 1));
    float radius = glm::length(e.half * columnLengths(world));
    bool wide = radius > kCellSize * 0.75f;
    // floor() and not a bare cast, which would round towards zero and put everything from -1 to 1
    // cell into cell 0.
    int cx = wide ? kWideCell : static_cast<int>(std::floor(c.x / kCellSize));
    int cz = wide ? kWideCell : static_cast<int>(std::floor(c.z / kCellSize));
    int index = chunkFor(cx, cz, r->color.a < 0.999f);
    if (stale.size() < chunks_.size()) stale.resize(chunks_.size(), false);
    chunks_[static_cast<std::size_t>(index)].members.push_back(memberOf(*r));
    reg.bake(r, index);
    stale[static_cast<std::size_t>(index)] = true;
  }
  for (std::size_t i = 0; i < chunks_.size(); ++i)
    if (stale[i]) rebuild(chunks_[i]);
  // Comes after the merging, or a renderer baked in this call would be listed in both places and
  // drawn twice.
  gatherLoose(engine);
}

void SceneBatches::gatherLoose(engine::Engine& engine) {
  loose_.clear();
  for (const MeshRenderer* r : RendererRegistry::of(engine).loose()) {
    if (r->color.a <= 0 || (r->mesh && r->mesh->vertices.empty())) continue;
    glm::mat4 world = worldMatrix(r->transform());
    float det = glm::determinant(glm::mat3(world));
    if (std::fabs(det) <= 1e-12f) continue;
    Loose it{};
    std::memcpy(it.instance.model, glm::value_ptr(world), sizeof it.instance.model);
    engine::Color c = r->color;
    it.instance.color[0] = c.r, it.instance.color[1] = c.g, it.instance.color[2] = c.b, it.instance.color[3] = c.a;
    it.instance.params[0] = r->receiveShadows ? 1.0f : 0.0f;
    it.instance.params[1] = unlitSurface(*r) ? 1.0f : 0.0f;
    const SurfaceLook& look = surfaceLook(r->surface);
    it.instance.look[0] = static_cast<float>(look.layer);
    // Scaled to 0..255 to match the bytes that packVertex() stores.
    it.instance.look[1] = std::round(engine::clamp01(look.highlight) * 255);
    it.instance.look[2] = std::clamp(look.sharpness, 1.0f, 255.0f);
    it.instance.look[3] = std::round(engine::clamp01(look.reflection) * 255);
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) it.instance.normal[col * 4 + row] = normal[col][row];
    Extent e = extentOf(*r);
    it.center = glm::vec3(world * glm::vec4(e.mid, 1));
    it.radius = glm::length(e.half * columnLengths(world));
    it.renderer = r;
    it.model = r->mesh.get();
    if (it.model) {
      auto found = meanColours_.find(it.model);
      // A new mesh can get the address of a freed one, so a cached colour counts only while its
      // owner is still this very mesh.
      if (found == meanColours_.end() || found->second.owner.lock() != r->mesh) {
        double sum[3] = {0, 0, 0};
        for (const ModelVertex& v : r->mesh->vertices) sum[0] += v.color.r, sum[1] += v.color.g, sum[2] += v.color.b;
        double n = static_cast<double>(std::max<std::size_t>(1, r->mesh->vertices.size()));
        meanColours_[it.model] = {r->mesh, {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n),
                                            static_cast<float>(sum[2] / n), 1}};
      }
      const engine::Color m = meanColours_[it.model].colour;
      // The unit cube stretched over the mesh's bounds. A side under 0.05 is raised to it, so a
      // flat 2 by 0 by 4 mesh gets a box of 2 by 0.05 by 4, whose matrix can still be inverted.
      glm::mat4 box = world * glm::translate(glm::mat4(1), e.mid) * glm::scale(glm::mat4(1), glm::max(e.half * 2.0f, glm::vec3(0.05f)));
      it.box = it.instance;
      std::memcpy(it.box.model, glm::value_ptr(box), sizeof it.box.model);
      glm::mat3 boxNormal = glm::transpose(glm::inverse(glm::mat3(box)));
      for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) it.box.normal[col * 4 + row] = boxNormal[col][row];
      it.box.color[0] = m.r * c.r, it.box.color[1] = m.g * c.g, it.box.color[2] = m.b * c.b;
      const SurfaceLook& plain = surfaceLook(Surface::Plain);
      it.box.look[0] = static_cast<float>(plain.layer);
      it.box.look[1] = std::round(plain.highlight * 255);
      it.box.look[2] = plain.sharpness;
      it.box.look[3] = 0;
    }
    it.shape = r->shape;
    it.castShadows = castsShadows(*r);
    it.mirrored = det < 0;
    it.transparent = c.a < 0.999f;
    loose_.push_back(it);
  }
  // Opaque before see-through; within each, one run per mesh and facing.
  auto key = [](const Loose& l) {
    // false sorts before true, which puts opaque first. A model's shape counts as 0, since it is
    // not drawn and would split runs of one mesh.
    return std::make_tuple(l.transparent, l.model, l.model ? 0 : static_cast<int>(l.shape), l.mirrored);
  };
  std::stable_sort(loose_.begin(), loose_.end(), [&](const Loose& a, const Loose& b) { return key(a) < key(b); });
  looseModels_.clear();
  for (const Loose& l : loose_)
    if (l.model && (looseModels_.empty() || looseModels_.back().get() != l.model)) {
      looseModels_.push_back(l.renderer->mesh);
      if (l.model->far) looseModels_.push_back(l.model->far);
    }
  // After a far version is pushed, the check against the last entry misses the next instance of
  // the same mesh, and a mesh may return in another run; sorting lets unique() drop the repeats.
  std::sort(looseModels_.begin(), looseModels_.end());
  looseModels_.erase(std::unique(looseModels_.begin(), looseModels_.end()), looseModels_.end());
}

// Refills out for one view. A null eye turns far versions off, and so does boxesForModels, which
// draws each model as its coloured box.
void SceneBatches::cull(const glm::mat4& viewProjection, bool castersOnly, PassLists& out, bool boxesForModels,
                        const glm::vec3* eye) const {
  Frustum frustum = frustumOf(viewProjection);
  out.chunks.clear();
  out.instances.clear();
  out.batches.clear();
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const StaticChunk& c = chunks_[i];
    std::uint32_t count = castersOnly ? c.casterCount : c.indexCount;
    if (count == 0 || (castersOnly && c.transparent)) continue;
    if (intersectsBox(frustum, c.min, c.max)) out.chunks.push_back(static_cast<std::uint32_t>(i));
  }
  // Near looks first, then far ones: each look's instances stay together, one call each.
  auto farAway = [&](const Loose& it) {
    const ModelMesh* m = it.model;
    if (!eye || !m || !m->far || boxesForModels) return false;
    glm::vec3 d = it.center - *eye;
    // Both sides are squared to save a root. With a farDistance of 50, a centre 30 and 40 away
    // along two axes gives 2500, which is not above 2500, so it is still near.
    return glm::dot(d, d) > m->farDistance * m->farDistance;
  };
  bool anyFar = false;
  for (int far = 0; far < 2; ++far) {
    if (far && !anyFar) break;
    for (const Loose& it : loose_) {
      if (castersOnly && !it.castShadows) continue;
      if (!intersects(frustum, it.center, it.radius)) continue;
      bool isFar = farAway(it);
      anyFar = anyFar || isFar;
      if (isFar != (far == 1)) continue;
      bool boxed = boxesForModels && it.model;
      // A boxed model counts as a Box primitive with no mesh, so neighbouring models of different
      // meshes share a run.
      const ModelMesh* model = boxed ? nullptr : isFar ? it.model->far.get() : it.model;
      PrimitiveShape shape = boxed ? PrimitiveShape::Box : it.shape;
      auto n = static_cast<std::uint32_t>(out.instances.size());
      // A run ends when mesh, shape, facing or opacity changes: three boxes and then two mirrored
      // ones give runs starting at 0 and 3 with counts 3 and 2.
      if (out.batches.empty() || out.batches.back().model != model || (!model && out.batches.back().shape != shape) ||
          out.batches.back().mirrored != it.mirrored || out.batches.back().transparent != it.transparent)
        out.batches.push_back({model, shape, it.mirrored, it.transparent, n, 0});
      out.instances.push_back(boxed ? it.box : it.instance);
      out.batches.back().count++;
    }
  }
}

}  // namespace render
