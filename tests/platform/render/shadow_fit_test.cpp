#include "platform/render/shadow_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace render {
namespace {

using engine::Vec3;

glm::vec3 toMap(const ShadowFit& fit, Vec3 p) {
  glm::vec4 c = fit.viewProjection * glm::vec4(p.x, p.y, p.z, 1);
  return glm::vec3(c) / c.w;
}

bool inside(glm::vec3 ndc) {
  return std::fabs(ndc.x) <= 1 && std::fabs(ndc.y) <= 1 && std::fabs(ndc.z) <= 1;
}

TEST(ShadowFit, TheStretchAheadOfTheCameraLiesInTheMap) {
  struct Case {
    Vec3 light, camera, forward;
  };
  const Case cases[] = {
      {{-0.4f, -0.8f, 0.45f}, {0, 2, 0}, {0, 0, 1}},
      {{0.6f, -0.7f, -0.35f}, {100, 5, -40}, {0.7f, -0.2f, 0.7f}},
      {{0, -1, 0}, {0, 10, 0}, {1, 0, 0}},  // sun straight overhead
  };
  for (const auto& c : cases) {
    ShadowFit fit = fitShadow(c.light, c.camera, c.forward.normalized(), 60, 1024);
    for (float d : {0.0f, 15.0f, 30.0f, 59.0f}) {
      Vec3 p = c.camera + c.forward.normalized() * d;
      EXPECT_TRUE(inside(toMap(fit, p))) << "distance " << d;
      // A caster 30 m up towards the light still draws into the map.
      EXPECT_TRUE(inside(toMap(fit, p - c.light.normalized() * 30))) << "caster above " << d;
    }
    EXPECT_NEAR(fit.texelWorld, 60.0f / 1024, 1e-5f);
  }
}

TEST(ShadowFit, SmallCameraMovesShiftTheMapByWholeTexels) {
  // Unsnapped maps make shadow edges crawl as the truck drives; snapped ones move a fixed
  // world point by whole texels only.
  Vec3 light{-0.4f, -0.8f, 0.45f};
  Vec3 probe{3, 0, 12};
  ShadowFit a = fitShadow(light, {0, 2, 0}, {0, 0, 1}, 60, 1024);
  for (float dz : {0.013f, 0.21f, 0.77f}) {
    ShadowFit b = fitShadow(light, {0, 2, dz}, {0, 0, 1}, 60, 1024);
    glm::vec3 pa = toMap(a, probe), pb = toMap(b, probe);
    float texelsX = (pb.x - pa.x) * 512, texelsY = (pb.y - pa.y) * 512;
    EXPECT_NEAR(texelsX, std::round(texelsX), 0.02f) << dz;
    EXPECT_NEAR(texelsY, std::round(texelsY), 0.02f) << dz;
  }
}

}  // namespace
}  // namespace render
