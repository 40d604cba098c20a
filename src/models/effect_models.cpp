/*
 * Builds four small fixed meshes for collisions and filling, each from a fresh MeshBuilder and
 * without arguments or shared state. The sparks and dust get their uneven look from arithmetic on
 * the loop index, so they come out the same each time.
 */
#include "models/effect_models.h"

#include <cmath>

#include "models/palette.h"

namespace models {

using engine::Color;
using engine::Quat;
using engine::Vec3;
using render::MeshBuilder;
using render::Surface;

render::SharedMesh sparksMesh() {
  MeshBuilder b;
  constexpr int kSparks = 14;
  for (int k = 0; k < kSparks; ++k) {
    // Streaks thrown out and up, each its own length and slant.
    const float yaw = 360.0f * k / kSparks + 11.0f * (k % 3), pitch = -15.0f - 50.0f * ((k * 7) % 5) / 4.0f;
    const float len = 0.25f + 0.12f * ((k * 5) % 4);
    b.push({}, Quat::euler(pitch, yaw, 0));
    // For k = 1 the yaw is 36.7 degrees, the pitch -40 and the length 0.37 m, and the streak runs
    // from 0.45 to 0.82 m out.
    b.box({0, 0, len * 0.5f + 0.15f * ((k * 3) % 4)}, {0.04f, 0.04f, len}, k % 3 ? kGlowAmber : kGlowWhite, Surface::Lamp);
    b.pop();
  }
  return b.share();
}

render::SharedMesh dustMesh() {
  MeshBuilder b;
  const Color dust{0.62f, 0.58f, 0.52f, 1};
  const Vec3 puffs[] = {{0, 0.3f, 0}, {0.45f, 0.2f, 0.1f}, {-0.4f, 0.25f, -0.15f}, {0.1f, 0.55f, 0.3f}, {-0.15f, 0.5f, -0.4f}};
  // Later puffs are smaller and lighter: the fifth has 0.6 of the first one's size and 1.2 times
  // its brightness.
  for (int k = 0; k < 5; ++k) b.blob(puffs[k], Vec3{0.35f, 0.3f, 0.35f} * (1 - 0.1f * k), 4, 8, shade(dust, 1 + 0.05f * k), Surface::Plain);
  return b.share();
}

render::SharedMesh nozzleMesh() {
  MeshBuilder b;
  // Pointing down: the grip at the top, the spout below.
  b.box({0, 0.12f, 0}, {0.09f, 0.24f, 0.16f}, {0.85f, 0.18f, 0.12f, 1}, Surface::Plain);
  b.box({0, 0.2f, 0.12f}, {0.05f, 0.05f, 0.12f}, kPlastic, Surface::Plain);
  b.cylinder({0, 0, 0}, {0, -0.32f, 0}, 0.025f, 8, kSteel, Surface::Metal);
  return b.share();
}

render::SharedMesh hoseSegmentMesh() {
  MeshBuilder b;
  b.cylinder({0, 0, 0}, {0, 0, 1}, 0.05f, 8, {0.1f, 0.1f, 0.11f, 1}, Surface::Rubber);
  return b.share();
}

}  // namespace models
