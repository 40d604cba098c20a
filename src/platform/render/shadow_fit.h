// Where the directional light's shadow map lies: a square box along the light, centred a
// little ahead of the viewing camera and snapped to whole texels, so shadows do not
// shimmer as the camera moves.
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/math.h"

namespace render {

struct ShadowFit {
  glm::mat4 viewProjection{1};  // world to the light's clip space
  float texelWorld = 0;         // m covered by one shadow texel
};

// lightDirection: where the light travels (the light's forward axis). coverDistance: m
// ahead of the camera that must lie in the map; mapSize: texels per side.
ShadowFit fitShadow(engine::Vec3 lightDirection, engine::Vec3 cameraPosition,
                    engine::Vec3 cameraForward, float coverDistance, int mapSize);

}  // namespace render
