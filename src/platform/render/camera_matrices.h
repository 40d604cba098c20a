// The matrices behind drawing (inside the render module only): world matrices from the
// transform tree and a camera's view and projection, in this world's left-handed frame
// (x right, y up, z forward).
#pragma once

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace render {

class Camera;

glm::mat4 localMatrix(const engine::Transform& t);
// Parent chain multiplied out (scales of parents are kept exactly, unlike lossyScale).
glm::mat4 worldMatrix(const engine::Transform& t);
glm::mat4 rotationMatrix(engine::Quat q);
// From world to a camera whose pose is that position and rotation (scale ignored).
glm::mat4 viewMatrix(engine::Vec3 position, engine::Quat rotation);
// farPlane above 0 stands for the camera's own (m).
glm::mat4 projectionMatrix(const Camera& camera, float aspect, float farPlane = 0);

// The six planes of a view-projection's clip volume (normals point inwards), for skipping
// what a camera or the shadow map cannot see.
struct Frustum {
  glm::vec4 planes[6];
};
Frustum frustumOf(const glm::mat4& viewProjection);
// Whether a sphere may be seen (conservative: true near the corners).
bool intersects(const Frustum& frustum, glm::vec3 center, float radius);
// Whether an axis-aligned box may be seen (conservative as above).
bool intersectsBox(const Frustum& frustum, glm::vec3 min, glm::vec3 max);

}  // namespace render
