/*
 * Builds drawing matrices with glm's column vectors, where the rightmost factor acts first, and
 * tests bounds against a clip volume. Local matrices chain up the transform tree into a world
 * matrix. The product projection times view goes to frustumOf, whose planes then serve both
 * intersection tests in world space.
 */
#include "platform/render/camera_matrices.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera.h"

namespace render {

glm::mat4 rotationMatrix(engine::Quat q) { return glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)); }

glm::mat4 localMatrix(const engine::Transform& t) {
  engine::Vec3 p = t.localPosition(), s = t.localScale();
  glm::mat4 m = glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z));
  m = m * rotationMatrix(t.localRotation());
  return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

glm::mat4 worldMatrix(const engine::Transform& t) {
  glm::mat4 m = localMatrix(t);
  for (const engine::Transform* p = t.parent(); p; p = p->parent()) m = localMatrix(*p) * m;
  return m;
}

glm::mat4 viewMatrix(engine::Vec3 position, engine::Quat rotation) {
  // For a pure rotation the transpose is the inverse, which holds only while the quaternion has
  // unit length.
  glm::mat4 inverseRotation = glm::transpose(rotationMatrix(rotation));
  return glm::translate(inverseRotation, glm::vec3(-position.x, -position.y, -position.z));
}

glm::mat4 projectionMatrix(const Camera& c, float aspect, float farPlane) {
  float n = c.nearClipPlane > 1e-4f ? c.nearClipPlane : 1e-4f;
  float wanted = farPlane > 0 ? farPlane : c.farClipPlane;
  // Keeps the depth range from collapsing: near 5 with far 5 gives 5.001.
  float f = wanted > n + 1e-3f ? wanted : n + 1e-3f;
  if (c.orthographic) {
    float h = c.orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  float fov = c.fieldOfView > 1 ? (c.fieldOfView < 179 ? c.fieldOfView : 179.0f) : 1.0f;
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, n, f);
}

Frustum frustumOf(const glm::mat4& m) {
  // Rows of the matrix: a clip coordinate lies within -w..w on each axis.
  glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // Since -w <= x means w + x >= 0, each sum or difference of rows is one inward plane.
  Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
  for (glm::vec4& p : f.planes) {
    // Unit normals make the plane equation a distance, which intersects compares with a radius.
    float len = glm::length(glm::vec3(p));
    if (len > 0) p /= len;
  }
  return f;
}

bool intersects(const Frustum& f, glm::vec3 c, float r) {
  for (const glm::vec4& p : f.planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

bool intersectsBox(const Frustum& f, glm::vec3 lo, glm::vec3 hi) {
  for (const glm::vec4& p : f.planes) {
    // The corner furthest along the plane's inward normal.
    glm::vec3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

}  // namespace render
