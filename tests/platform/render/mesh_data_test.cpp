/*
 * Walks the triangle lists of the primitive shapes and checks the geometry that drawing relies on.
 * Each list is read three vertices at a time, without an index buffer, and its bounds are gathered
 * on the way to be compared with the half sizes at the end.
 */
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

using engine::Vec3;

TEST(PrimitiveMesh, UnitSizeOutwardNormalsAndCounterClockwiseFaces) {
  struct Case {
    PrimitiveShape shape;
    Vec3 extent;  // half size on each axis
  };
  const Case cases[] = {
      {PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Cylinder, {0.5f, 0.5f, 0.5f}},
      {PrimitiveShape::Plane, {0.5f, 0, 0.5f}},
      {PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
  };
  for (const auto& c : cases) {
    auto mesh = primitiveMesh(c.shape);
    ASSERT_FALSE(mesh.empty());
    ASSERT_EQ(mesh.size() % 3, 0u);
    // Inverted bounds, so the first vertex replaces both corners.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (std::size_t i = 0; i < mesh.size(); i += 3) {
      Vec3 a = mesh[i].position, b = mesh[i + 1].position, cc = mesh[i + 2].position;
      // Swapping two corners of a triangle flips this cross product, so a positive dot with the
      // averaged normal proves that winding and normals agree.
      Vec3 face = cross(b - a, cc - a);
      Vec3 n = (mesh[i].normal + mesh[i + 1].normal + mesh[i + 2].normal).normalized();
      EXPECT_GT(dot(face, n), 0) << "shape " << int(c.shape) << " triangle " << i / 3;
      Vec3 centroid = (a + b + cc) / 3;
      // The plane passes through the origin, so its centroids give a dot of 0 and cannot tell
      // inside from outside.
      if (c.shape != PrimitiveShape::Plane) {
        EXPECT_GT(dot(centroid, n), 0) << "normal points inwards, shape " << int(c.shape);
      }
      for (const auto* v : {&mesh[i], &mesh[i + 1], &mesh[i + 2]}) {
        EXPECT_NEAR(v->normal.length(), 1, 1e-4f);
        lo = {std::min(lo.x, v->position.x), std::min(lo.y, v->position.y), std::min(lo.z, v->position.z)};
        hi = {std::max(hi.x, v->position.x), std::max(hi.y, v->position.y), std::max(hi.z, v->position.z)};
      }
    }
    // Testing -lo as well as hi also proves that the shape is centred on the origin.
    EXPECT_NEAR(hi.x, c.extent.x, 1e-4f); EXPECT_NEAR(-lo.x, c.extent.x, 1e-4f);
    EXPECT_NEAR(hi.y, c.extent.y, 1e-4f); EXPECT_NEAR(-lo.y, c.extent.y, 1e-4f);
    EXPECT_NEAR(hi.z, c.extent.z, 1e-4f); EXPECT_NEAR(-lo.z, c.extent.z, 1e-4f);
  }
}

}  // namespace
}  // namespace render
