/*
 * Builds solid meshes in code and checks finished ones. A shape opens a piece with begin, appends
 * triangles through tri or smoothTri and closes it with end; box and taper only prepare corners
 * for hull, and cylinder a profile for lathe. Points and normals pass through the top of the frame
 * stack, so push and pop must bracket the shapes they move. build copies what has gathered in
 * mesh_ and adds its bounds, while meshFaults tests a mesh piece by piece.
 */
#include "platform/render/model_mesh.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

namespace render {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Compared with the length of a cross product of two edges. A right triangle with 0.3 mm legs
// gives 9e-8 and is dropped; with 0.4 mm legs it gives 1.6e-7 and stays.
constexpr float kMinArea = 1e-7f;  // m², twice a triangle's area below which it is dropped

Vec3 normalizedOr(Vec3 v, Vec3 fallback) {
  float l = v.length();
  return l > 1e-12f ? v / l : fallback;
}

// Two unit vectors across a unit axis.
void across(Vec3 axis, Vec3& u, Vec3& v) {
  // The helper must not be nearly parallel to the axis, or the cross product would vanish; hence
  // the switch to x for axes close to vertical. The results satisfy u x v = axis.
  Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  u = normalizedOr(cross(helper, axis), {1, 0, 0});
  v = cross(axis, u);
}

// Positive when b lies counter-clockwise of a; the size is twice the area of the triangle they
// span.
float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Ear clipping of a simple polygon given counter-clockwise: index triples, each
// counter-clockwise too.
std::vector<std::array<int, 3>> triangulate(std::span<const Vec2> p) {
  std::vector<std::array<int, 3>> out;
  std::vector<int> idx(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
  auto inside = [&](Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    // Strict on all three sides: a point lying exactly on an edge does not count as inside and so
    // does not stop an ear from being cut.
    return cross2(b - a, q - a) > 0 && cross2(c - b, q - b) > 0 && cross2(a - c, q - c) > 0;
  };
  std::size_t guard = 0;
  // A pass cuts one corner or ends the loop, so n points need n - 3 passes and give n - 2
  // triangles: a pentagon takes two cuts plus the last three corners. The guard is only a second
  // bound.
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < idx.size(); ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Vec2 a = p[static_cast<std::size_t>(ia)], b = p[static_cast<std::size_t>(ib)],
           c = p[static_cast<std::size_t>(ic)];
      if (cross2(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (int j : idx)
        if (j != ia && j != ib && j != ic && inside(p[static_cast<std::size_t>(j)], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: leave what cannot be cut
  }
  if (idx.size() == 3) out.push_back({idx[0], idx[1], idx[2]});
  return out;
}

}  // namespace

void MeshBuilder::push(Vec3 at, Quat rotation) {
  Frame f{at, rotation};
  if (!frames_.empty()) {
    const Frame& top = frames_.back();
    // Stored already combined with the enclosing frames, so place and turn need only the top one.
    // Pushing (1, 0, 0) and then (0, 2, 0) without rotation leaves the top at (1, 2, 0).
    f = {top.rotation * at + top.at, top.rotation * rotation};
  }
  frames_.push_back(f);
}

void MeshBuilder::pop() {
  // Each pop must match an earlier push; the frame below then applies again as it was.
  assert(!frames_.empty() && "MeshBuilder::pop without a push");
  frames_.pop_back();
}

Vec3 MeshBuilder::place(Vec3 p) const {
  return frames_.empty() ? p : frames_.back().rotation * p + frames_.back().at;
}

// Directions rotate but do not shift. Frames hold no scale, so a unit normal stays a unit normal.
Vec3 MeshBuilder::turn(Vec3 n) const { return frames_.empty() ? n : frames_.back().rotation * n; }

// Pieces cannot nest: end closes the last one in the list, and its count runs from first to the
// end of the vertices.
void MeshBuilder::begin(Surface s) {
  ModelPiece piece;
  piece.first = static_cast<std::uint32_t>(mesh_.vertices.size());
  piece.surface = s;
  mesh_.pieces.push_back(piece);
}

void MeshBuilder::end() {
  ModelPiece& piece = mesh_.pieces.back();
  piece.count = static_cast<std::uint32_t>(mesh_.vertices.size()) - piece.first;
  // When every triangle was dropped the piece goes too, so no empty run is left in the list.
  if (piece.count == 0) mesh_.pieces.pop_back();
}

// Positions already placed; flat normal from the winding.
void MeshBuilder::tri(Vec3 a, Vec3 b, Vec3 c, Color col) {
  Vec3 n = cross(b - a, c - a);
  float len = n.length();
  if (len < kMinArea) return;
  n = n / len;
  mesh_.vertices.push_back({a, n, col});
  mesh_.vertices.push_back({b, n, col});
  mesh_.vertices.push_back({c, n, col});
}

void MeshBuilder::smoothTri(const ModelVertex& a, const ModelVertex& b, const ModelVertex& c) {
  Vec3 face = cross(b.position - a.position, c.position - a.position);
  if (face.length() < kMinArea) return;
  // The normals decide the winding: if the face points against their sum, b and c change places.
  // Callers can therefore give the corners in either order as long as the normals point outwards.
  if (dot(face, a.normal + b.normal + c.normal) < 0) {
    mesh_.vertices.push_back(a);
    mesh_.vertices.push_back(c);
    mesh_.vertices.push_back(b);
  } else {
    mesh_.vertices.push_back(a);
    mesh_.vertices.push_back(b);
    mesh_.vertices.push_back(c);
  }
}

void MeshBuilder::box(Vec3 center, Vec3 size, Color c, Surface s) {
  Vec3 h = size * 0.5f;
  Vec3 k[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z},
               {-h.x, h.y, -h.z},  {h.x, h.y, -h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  for (Vec3& p : k) p += center;
  hull(k, c, s);
}

// The y of bottom and top is the depth along z. With top = (0, 2) the upper corners meet in pairs
// to form a ridge, and the triangles that collapse there are dropped.
void MeshBuilder::taper(Vec3 b, Vec2 bottom, Vec2 top, float height, Color c, Surface s) {
  Vec2 hb = bottom * 0.5f, ht = top * 0.5f;
  Vec3 k[8] = {{b.x - hb.x, b.y, b.z - hb.y},          {b.x + hb.x, b.y, b.z - hb.y},
               {b.x + hb.x, b.y, b.z + hb.y},          {b.x - hb.x, b.y, b.z + hb.y},
               {b.x - ht.x, b.y + height, b.z - ht.y}, {b.x + ht.x, b.y + height, b.z - ht.y},
               {b.x + ht.x, b.y + height, b.z + ht.y}, {b.x - ht.x, b.y + height, b.z + ht.y}};
  hull(k, c, s);
}

void MeshBuilder::hull(const Vec3 (&corners)[8], Color c, Surface s) {
  Vec3 p[8];
  Vec3 mid{};
  for (int i = 0; i < 8; ++i) {
    // Corners are placed before the winding is worked out, so tri gets final positions and must
    // not place them again.
    p[i] = place(corners[i]);
    mid += p[i];
  }
  mid = mid / 8;
  static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                       {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  begin(s);
  for (const auto& f : kFaces) {
    // Each quad as two triangles, each wound to face away from the middle (a convex hull).
    for (int t = 0; t < 2; ++t) {
      Vec3 a = p[f[0]], b = p[f[1 + t]], d = p[f[2 + t]];
      if (dot(cross(b - a, d - a), (a + b + d) / 3 - mid) < 0) std::swap(b, d);
      tri(a, b, d, c);
    }
  }
  end();
}

void MeshBuilder::extrude(std::span<const Vec2> profile, float x0, float x1, Color c, Surface s) {
  if (profile.size() < 3 || x1 <= x0) return;
  float area = 0;
  // Twice the signed area of the profile. A negative sum means it was given clockwise; it is
  // reversed because triangulate and the windings below rely on counter-clockwise order.
  for (std::size_t i = 0; i < profile.size(); ++i) area += cross2(profile[i], profile[(i + 1) % profile.size()]);
  std::vector<Vec2> p(profile.begin(), profile.end());
  if (area < 0) std::reverse(p.begin(), p.end());
  // A profile point is (z, y), so (2, 1) at x = 0 becomes the local point (0, 1, 2).
  auto at = [&](float x, Vec2 q) { return place({x, q.y, q.x}); };
  begin(s);
  for (const auto& t : triangulate(p)) {
    Vec2 a = p[static_cast<std::size_t>(t[0])], b = p[static_cast<std::size_t>(t[1])],
         d = p[static_cast<std::size_t>(t[2])];
    // Counter-clockwise in (z, y) faces -x; the far cap turns the other way.
    tri(at(x0, a), at(x0, b), at(x0, d), c);
    tri(at(x1, a), at(x1, d), at(x1, b), c);
  }
  // One wall quad per profile edge, meeting both caps along that edge, which closes the piece. A
  // four-point profile gives 2 x 2 cap triangles and 4 x 2 wall triangles, 12 in all.
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()];
    tri(at(x0, a), at(x1, a), at(x1, b), c);
    tri(at(x0, a), at(x1, b), at(x0, b), c);
  }
  end();
}

void MeshBuilder::lathe(std::span<const Vec2> profile, Vec3 base, Vec3 axis, int segments, Color c, Surface s) {
  if (profile.size() < 2 || segments < 3) return;
  Vec3 a = normalizedOr(axis, {0, 1, 0}), u, v;
  across(a, u, v);
  auto radial = [&](int k) {
    // The modulo makes the last column use exactly the angle of the first, so the seam's corners
    // coincide instead of differing by rounding.
    float t = 2 * engine::kPi * static_cast<float>(k % segments) / static_cast<float>(segments);
    return u * std::cos(t) + v * std::sin(t);
  };
  auto point = [&](Vec2 q, int k) { return place(base + a * q.y + radial(k) * q.x); };
  begin(s);
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    Vec2 p0 = profile[i], p1 = profile[i + 1];
    Vec2 d = p1 - p0;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Repeated profile points give no band, and the division by len below needs a real length.
    if (len < 1e-6f) continue;
    // Away from the axis when the profile runs from the base end to the far end.
    Vec2 n2{d.y / len, -d.x / len};
    for (int k = 0; k < segments; ++k) {
      // Both ends of a band take the same profile normal, so bands meet in a crease along the
      // profile, while neighbouring columns share normals and look round. For a cylinder's profile
      // d = (0, len) and n2 = (1, 0), straight out from the axis.
      Vec3 n0 = turn(radial(k) * n2.x + a * n2.y), n1 = turn(radial(k + 1) * n2.x + a * n2.y);
      ModelVertex A{point(p0, k), n0, c}, B{point(p0, k + 1), n1, c};
      ModelVertex C{point(p1, k + 1), n1, c}, D{point(p1, k), n0, c};
      smoothTri(A, B, C);
      smoothTri(A, C, D);
    }
  }
  // Caps on the ends that stand off the axis, facing out along it.
  auto cap = [&](Vec2 q, Vec3 outward) {
    // An end on the axis is already a point and needs no disc, as at the tip of a cone.
    if (q.x < 1e-5f) return;
    Vec3 centre = place(base + a * q.y), n = turn(outward);
    for (int k = 0; k < segments; ++k) {
      ModelVertex A{centre, n, c}, B{point(q, k), n, c}, C{point(q, k + 1), n, c};
      smoothTri(A, B, C);
    }
  };
  bool upward = profile.back().y >= profile.front().y;
  cap(profile.front(), upward ? -a : a);
  cap(profile.back(), upward ? a : -a);
  end();
}

void MeshBuilder::cylinder(Vec3 a, Vec3 b, float radius, int segments, Color c, Surface s) {
  float len = (b - a).length();
  // Heights run from 0 at a to the full length, which along the axis b - a ends at b.
  const Vec2 profile[] = {{radius, 0}, {radius, len}};
  lathe(profile, a, b - a, segments, c, s);
}

void MeshBuilder::blob(Vec3 centre, Vec3 r, int rings, int segments, Color c, Surface s) {
  auto vertex = [&](int ring, int seg) {
    float th = engine::kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float ph = 2 * engine::kPi * static_cast<float>(seg % segments) / static_cast<float>(segments);
    Vec3 unit{std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph)};
    Vec3 p{unit.x * r.x, unit.y * r.y, unit.z * r.z};
    // The normal of an ellipsoid is the unit direction divided, not multiplied, by the radii, so
    // none may be zero. With radii (2, 1, 1) the direction (0.71, 0.71, 0) lands at (1.41, 0.71,
    // 0) but its normal leans towards y, along (0.35, 0.71, 0).
    Vec3 n = normalizedOr({unit.x / r.x, unit.y / r.y, unit.z / r.z}, unit);
    return ModelVertex{place(centre + p), turn(n), c};
  };
  begin(s);
  for (int ring = 0; ring < rings; ++ring)
    for (int seg = 0; seg < segments; ++seg) {
      ModelVertex A = vertex(ring, seg), B = vertex(ring + 1, seg), C = vertex(ring + 1, seg + 1),
                  D = vertex(ring, seg + 1);
      // At the poles two of the four corners meet; smoothTri drops the triangle that collapses and
      // the other one closes the cap.
      smoothTri(A, B, C);
      smoothTri(A, C, D);
    }
  end();
}

ModelMesh MeshBuilder::build() const {
  // Works on a copy, so the builder can go on adding afterwards. far and farDistance keep their
  // defaults; they have to be set on this result before it is shared, since share hands out a
  // const mesh.
  ModelMesh m = mesh_;
  if (m.vertices.empty()) return m;
  Vec3 lo = m.vertices[0].position, hi = lo;
  for (const ModelVertex& v : m.vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  m.boundsMin = lo;
  m.boundsMax = hi;
  return m;
}

std::vector<std::string> meshFaults(const ModelMesh& mesh) {
  std::vector<std::string> faults;
  using Key = std::tuple<long, long, long>;
  auto key = [](Vec3 p) {
    constexpr float kGrid = 1e4f;  // welds corners closer than 0.1 mm
    return Key{std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
  };
  for (std::size_t pi = 0; pi < mesh.pieces.size(); ++pi) {
    const ModelPiece& piece = mesh.pieces[pi];
    std::string name = "piece " + std::to_string(pi);
    // Checked before any vertex is read; a piece that fails gets this one line and no further
    // tests.
    if (piece.count % 3 != 0 || piece.first + piece.count > mesh.vertices.size()) {
      faults.push_back(name + ": not whole triangles");
      continue;
    }
    std::map<std::pair<Key, Key>, int> edges;
    double volume = 0;
    int badNormals = 0, slivers = 0;
    for (std::uint32_t i = piece.first; i < piece.first + piece.count; i += 3) {
      const ModelVertex* t = &mesh.vertices[i];
      Vec3 face = cross(t[1].position - t[0].position, t[2].position - t[0].position);
      if (face.length() < kMinArea) ++slivers;
      // Counted per corner, so one face can add three. A triangle whose cross product is exactly
      // zero counts here as well as among the slivers.
      for (int k = 0; k < 3; ++k)
        if (dot(face, t[k].normal) <= 0 || std::fabs(t[k].normal.length() - 1) > 1e-3f) ++badNormals;
      // Signed volume of the tetrahedron from the origin to this triangle. Over a closed piece the
      // sum is the enclosed volume wherever the piece lies, and it is negative when the faces
      // point inwards.
      volume += dot(t[0].position, cross(t[1].position, t[2].position)) / 6.0;
      for (int k = 0; k < 3; ++k) {
        Key a = key(t[k].position), b = key(t[(k + 1) % 3].position);
        if (a == b) continue;
        edges[{a, b}] += 1;
      }
    }
    int open = 0;
    for (const auto& [e, n] : edges) {
      auto back = edges.find({e.second, e.first});
      // In a closed piece each directed edge is matched by as many running the other way. Taking
      // one triangle out of a box leaves three edges without a partner, reported as 3.
      if (back == edges.end() || back->second != n) ++open;
    }
    if (open) faults.push_back(name + ": " + std::to_string(open) + " edges not closed");
    if (volume <= 0) faults.push_back(name + ": wound inwards (volume " + std::to_string(volume) + ")");
    if (badNormals) faults.push_back(name + ": " + std::to_string(badNormals) + " normals off their faces");
    if (slivers) faults.push_back(name + ": " + std::to_string(slivers) + " triangles without area");
  }
  return faults;
}

}  // namespace render
