#include "models/station_models.h"

#include <cmath>

#include "models/palette.h"

namespace models {

using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using render::MeshBuilder;
using render::Surface;

render::SharedMesh storageTankMesh(float r, float h, Color brand) {
  MeshBuilder b;
  // Shell and roof in one turned profile: up the wall, then a shallow dome to the crown.
  const Vec2 profile[] = {{r, 0}, {r, h}, {r * 0.8f, h + r * 0.07f}, {r * 0.45f, h + r * 0.12f}, {0, h + r * 0.14f}};
  b.lathe(profile, {}, {0, 1, 0}, 32, kSteel, Surface::Metal);
  b.cylinder({0, h * 0.72f, 0}, {0, h * 0.72f + 0.8f, 0}, r + 0.06f, 32, brand, Surface::Paint);
  b.cylinder({0, 0, 0}, {0, 0.3f, 0}, r + 0.15f, 32, kDarkMetal, Surface::Concrete);
  // A stair winding up a quarter of the wall, and a railing round the roof's edge.
  constexpr int kSteps = 18;
  for (int k = 0; k < kSteps; ++k) {
    const float t = static_cast<float>(k) / kSteps;
    b.push({0, t * h + 0.3f, 0}, Quat::euler(0, 200 + 90 * t, 0));
    b.box({0, 0, r + 0.45f}, {1.1f, 0.08f, 0.8f}, kDarkMetal, Surface::Metal);
    b.box({0.5f, 0.5f, r + 0.82f}, {0.05f, 1.0f, 0.05f}, kDarkMetal, Surface::Metal);
    b.pop();
  }
  constexpr int kPosts = 16;
  for (int k = 0; k < kPosts; ++k) {
    const float a = 2 * engine::kPi * static_cast<float>(k) / kPosts;
    b.box({std::cos(a) * (r - 0.3f), h + 0.5f, std::sin(a) * (r - 0.3f)}, {0.06f, 1.0f, 0.06f}, kDarkMetal, Surface::Metal);
  }
  const Vec2 rail[] = {{r - 0.35f, 0}, {r - 0.25f, 0}, {r - 0.25f, 0.06f}, {r - 0.35f, 0.06f}};
  b.lathe(rail, {0, h + 1.0f, 0}, {0, 1, 0}, 32, kDarkMetal, Surface::Metal);
  return b.share();
}

render::SharedMesh dispenserMesh(Color brand) {
  MeshBuilder b;
  b.box({0, 0.1f, 0}, {1.1f, 0.2f, 0.9f}, kDarkMetal, Surface::Metal);  // the plinth
  b.box({0, 0.95f, 0}, {1.0f, 1.5f, 0.8f}, brand, Surface::Paint);
  b.box({0, 1.8f, 0}, {1.04f, 0.2f, 0.84f}, {0.95f, 0.95f, 0.93f, 1}, Surface::Plain);
  for (float side : {-1.0f, 1.0f}) {
    // On both long faces: the screen, the price panel, a nozzle in its holster and its hose.
    const float x = side * 0.51f;
    b.box({x, 1.35f, 0.1f}, {0.03f, 0.3f, 0.4f}, kGlass, Surface::Glass);
    b.box({x, 1.0f, 0.1f}, {0.03f, 0.22f, 0.4f}, {0.2f, 0.9f, 0.4f, 1}, Surface::Lamp);
    b.box({side * 0.56f, 0.8f, -0.22f}, {0.1f, 0.24f, 0.12f}, {0.15f, 0.15f, 0.16f, 1}, Surface::Plain);
    b.box({side * 0.6f, 0.92f, -0.22f}, {0.08f, 0.12f, 0.1f}, {0.85f, 0.18f, 0.12f, 1}, Surface::Plain);
    b.cylinder({side * 0.55f, 1.55f, -0.3f}, {side * 0.62f, 0.45f, -0.3f}, 0.03f, 6, kRubber, Surface::Rubber);
  }
  return b.share();
}

}  // namespace models
