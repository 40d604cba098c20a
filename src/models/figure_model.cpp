/*
 * Builds a person as three separate meshes whose heights derive from the shared hip and shoulder
 * constants. The body is modelled from the ground up, while a leg or arm hangs below y = 0, its
 * pivot, so that turning it swings it from the joint.
 */
#include "models/figure_model.h"

#include "models/palette.h"

namespace models {

using engine::Vec2;
using render::MeshBuilder;
using render::Surface;

render::SharedMesh figureBodyMesh(const FigureLook& l) {
  MeshBuilder b;
  b.box({0, kHipHeight + 0.05f, 0}, {0.36f, 0.16f, 0.22f}, l.trousers, Surface::Plain);  // the seat
  b.taper({0, kHipHeight + 0.1f, 0}, {0.38f, 0.22f}, {0.5f, 0.26f}, kShoulderHeight - kHipHeight - 0.02f, l.shirt,
          Surface::Plain);
  // The neck spans 1.48 to 1.56 m, overlapping the torso's top at 1.50 m and the head's underside
  // at 1.55 m, which leaves no gaps.
  b.cylinder({0, kShoulderHeight + 0.06f, 0}, {0, kShoulderHeight + 0.14f, 0}, 0.06f, 8, l.skin, Surface::Plain);
  b.blob({0, kShoulderHeight + 0.28f, 0}, {0.13f, 0.15f, 0.14f}, 6, 10, l.skin, Surface::Plain);
  b.blob({0, kShoulderHeight + 0.34f, -0.02f}, {0.14f, 0.1f, 0.15f}, 5, 10, l.hair, Surface::Plain);
  b.box({0, kShoulderHeight + 0.27f, 0.14f}, {0.04f, 0.05f, 0.05f}, l.skin, Surface::Plain);
  return b.share();
}

render::SharedMesh figureLegMesh(const FigureLook& l) {
  MeshBuilder b;
  b.box({0, -kHipHeight * 0.5f + 0.05f, 0}, {0.15f, kHipHeight - 0.1f, 0.17f}, l.trousers, Surface::Plain);
  // The sole ends at -kHipHeight, so it meets the ground when the pivot is at hip height.
  b.box({0, -kHipHeight + 0.05f, 0.04f}, {0.14f, 0.1f, 0.26f}, kPlastic, Surface::Plain);  // the shoe
  return b.share();
}

render::SharedMesh figureArmMesh(const FigureLook& l) {
  MeshBuilder b;
  b.box({0, -0.28f, 0}, {0.11f, 0.52f, 0.12f}, l.shirt, Surface::Plain);
  b.blob({0, -0.6f, 0}, {0.055f, 0.07f, 0.055f}, 4, 8, l.skin, Surface::Plain);
  return b.share();
}

}  // namespace models
