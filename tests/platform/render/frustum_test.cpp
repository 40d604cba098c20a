/*
 * Builds a frustum from a camera's projection times its view matrix and checks which spheres in a
 * table intersect it. A sphere that pokes through a plane counts as seen even when its centre is
 * outside, so culling does not drop a mesh that is partly on screen.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/camera_matrices.h"

namespace render {
namespace {

TEST(Frustum, SpheresOutsideTheViewAreSkippedAndEdgeStraddlersKept) {
  engine::Engine eng;
  eng.newEmptyScene();
  auto* cam = eng.createObject("Cam")->addComponent<Camera>();  // at the origin, looking along +z
  cam->farClipPlane = 100;
  glm::mat4 vp = projectionMatrix(*cam, 16.0f / 9) * viewMatrix({}, {});
  Frustum f = frustumOf(vp);
  struct Case {
    const char* what;
    glm::vec3 center;
    float radius;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 20}, 1, true},
      {"behind", {0, 0, -20}, 1, false},
      {"big and behind, reaching forward", {0, 0, -5}, 6, true},
      {"past the far plane", {0, 0, 120}, 5, false},
      {"straddling the far plane", {0, 0, 102}, 5, true},
      {"far to the right", {200, 0, 20}, 1, false},
      // At 20 m the view's left edge is at x = -20.5 (60 degrees high, 16:9).
      {"centre just past the left edge", {-22, 0, 20}, 3, true},
      {"clear of the left edge", {-30, 0, 20}, 3, false},
      {"above the view", {0, 50, 20}, 1, false},
  };
  // At x = -22 the centre is 1.5 past the edge but only about 1.0 from the slanted left plane,
  // under the radius of 3. At x = -30 that distance is about 6.6, so the sphere is skipped.
  for (const auto& c : cases) EXPECT_EQ(intersects(f, c.center, c.radius), c.seen) << c.what;
}

}  // namespace
}  // namespace render
