#include "platform/render/shadow_fit.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace render {

ShadowFit fitShadow(engine::Vec3 lightDir, engine::Vec3 camPos, engine::Vec3 camFwd, float cover,
                    int mapSize) {
  ShadowFit fit;
  glm::vec3 dir = glm::vec3(lightDir.x, lightDir.y, lightDir.z);
  if (glm::length(dir) < 1e-5f) dir = glm::vec3(0, -1, 0);
  dir = glm::normalize(dir);
  if (cover < 1) cover = 1;
  if (mapSize < 16) mapSize = 16;

  // The sphere around the middle of the covered stretch holds all of it.
  float radius = cover * 0.5f;
  glm::vec3 center = glm::vec3(camPos.x, camPos.y, camPos.z) +
                     glm::vec3(camFwd.x, camFwd.y, camFwd.z) * radius;
  glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAtLH(glm::vec3(0), dir, up);

  // Snap the centre to whole texels in the light's plane.
  fit.texelWorld = 2 * radius / static_cast<float>(mapSize);
  glm::vec4 c = view * glm::vec4(center, 1);
  c.x = std::floor(c.x / fit.texelWorld) * fit.texelWorld;
  c.y = std::floor(c.y / fit.texelWorld) * fit.texelWorld;
  // Casters up to 200 m behind the covered stretch (towards the light) still cast into it.
  const float behind = 200;
  glm::mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                   c.z - radius - behind, c.z + radius);
  fit.viewProjection = proj * view;
  return fit;
}

}  // namespace render
