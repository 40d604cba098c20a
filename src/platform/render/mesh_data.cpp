/*
 * Builds the unit primitives as plain vertex lists, three vertices to a triangle with nothing
 * shared or indexed. primitiveMesh picks a builder by shape. Box and plane go through quad, which
 * makes two tri calls with one flat normal, while the cylinder's side and the sphere write their
 * vertices directly so that neighbouring faces have matching smooth normals. Nothing is cached: a
 * call builds a new list.
 */
#include "platform/render/mesh_data.h"

#include <cmath>

namespace render {

namespace {

using engine::kPi;
using engine::Vec3;

// The winding is taken as given and not checked against n, so callers must list a, b, c
// counter-clockwise seen from n's side.
void tri(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
  out.push_back({a, n});
  out.push_back({b, n});
  out.push_back({c, n});
}

// A quad a-b-c-d, counter-clockwise seen from where n points.
void quad(std::vector<MeshVertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
  tri(out, a, b, c, n);
  tri(out, a, c, d, n);
}

std::vector<MeshVertex> box() {
  std::vector<MeshVertex> v;
  const float h = 0.5f;
  // For each axis-aligned face: its normal and two in-plane axes u, w with u x w = n.
  struct Face { Vec3 n, u, w; };
  const Face faces[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Face& f : faces) {
    // For n = (1, 0, 0) the face centre is (0.5, 0, 0) and the first corner (0.5, -0.5, -0.5).
    // Swapping u and w in the table would turn a face inwards.
    Vec3 c = f.n * h;
    Vec3 u = f.u * h, w = f.w * h;
    quad(v, c - u - w, c + u - w, c + u + w, c - u + w, f.n);
  }
  return v;
}

std::vector<MeshVertex> plane() {
  std::vector<MeshVertex> v;
  quad(v, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
  return v;
}

std::vector<MeshVertex> cylinder(int segments = 16) {
  std::vector<MeshVertex> v;
  const float r = 0.5f, h = 0.5f;
  for (int i = 0; i < segments; ++i) {
    float a0 = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float a1 = 2 * kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
    Vec3 d0{std::cos(a0), 0, std::sin(a0)}, d1{std::cos(a1), 0, std::sin(a1)};
    Vec3 b0 = d0 * r + Vec3{0, -h, 0}, b1 = d1 * r + Vec3{0, -h, 0};
    Vec3 t0 = d0 * r + Vec3{0, h, 0}, t1 = d1 * r + Vec3{0, h, 0};
    // Side: smooth normals; seen from outside, going up then round against the angle.
    v.push_back({b0, d0}); v.push_back({t0, d0}); v.push_back({t1, d1});
    v.push_back({b0, d0}); v.push_back({t1, d1}); v.push_back({b1, d1});
    tri(v, {0, h, 0}, t1, t0, {0, 1, 0});
    tri(v, {0, -h, 0}, b0, b1, {0, -1, 0});
  }
  return v;
}

std::vector<MeshVertex> sphere(int rings = 10, int segments = 16) {
  std::vector<MeshVertex> v;
  auto point = [&](int ring, int seg) {
    float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);  // from the top
    float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segments);
    // On the unit sphere a point is its own normal; halved below, it becomes the position at
    // radius 0.5.
    return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
  };
  // At the first ring a and d meet in the pole, at the last b and c do, so one triangle there
  // would have no area and is left out: 16 x (2 x 10 - 2) = 288 triangles.
  for (int ring = 0; ring < rings; ++ring) {
    for (int seg = 0; seg < segments; ++seg) {
      Vec3 a = point(ring, seg), b = point(ring + 1, seg);
      Vec3 c = point(ring + 1, seg + 1), d = point(ring, seg + 1);
      // a (upper) - d (upper, further round) - c - b, counter-clockwise from outside.
      if (ring > 0) { v.push_back({a * 0.5f, a}); v.push_back({d * 0.5f, d}); v.push_back({c * 0.5f, c}); }
      if (ring < rings - 1) { v.push_back({a * 0.5f, a}); v.push_back({c * 0.5f, c}); v.push_back({b * 0.5f, b}); }
    }
  }
  return v;
}

}  // namespace

std::vector<MeshVertex> primitiveMesh(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return box();
    case PrimitiveShape::Cylinder: return cylinder();
    case PrimitiveShape::Plane: return plane();
    case PrimitiveShape::Sphere: return sphere();
  }
  // Reached only by a value outside the enumerators.
  return box();
}

}  // namespace render
