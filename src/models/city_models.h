// The city's models: trees of a few kinds, buildings of varied footprints and heights with
// windows, doors, roofs and signs, street furniture (lamps, benches, bins, fences), and
// the snow that free mode lays on them. Each model stands on y = 0 around its origin;
// buildings fill the footprint they are given.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

enum class TreeKind { Broadleaf, Conifer, Poplar };
inline constexpr int kTreeKinds = 3;
// A tree `height` metres tall; with snow on its crowns.
render::SharedMesh treeMesh(TreeKind kind, float height, bool snow);
// The same tree in two parts, so that the crown can sit on an object of its own at the
// crown's middle: the trunk from the ground, the crown around `crownCentre`.
struct TreeParts {
  render::SharedMesh trunk, crown;
  engine::Vec3 crownCentre, crownSize;  // m, the crown's middle above the ground and its extent
};
TreeParts treeParts(TreeKind kind, float height, bool snow);

enum class BuildingStyle { Offices, Flats, Shop };
struct BuildingLook {
  engine::Vec3 size{20, 15, 20};  // m: width (x), height, depth (z)
  engine::Color colour{0.8f, 0.75f, 0.68f, 1};
  BuildingStyle style = BuildingStyle::Offices;
  int variant = 0;  // picks the sign, the roof's plant and the lit windows
  bool snow = false;
};
// The style a building of this size and number gets: low ones shops, tall ones offices.
BuildingStyle buildingStyleFor(engine::Vec3 size, int n);
render::SharedMesh buildingMesh(const BuildingLook& look);

render::SharedMesh streetLampMesh();     // a pole with its arm and head, 7 m
render::SharedMesh streetLampGlowMesh(); // its lit lens
render::SharedMesh benchMesh();
render::SharedMesh binMesh();
// A fence of posts and rails `length` metres long along x.
render::SharedMesh fenceMesh(float length);

// A slab of snow `size` wide and deep, `depth` thick, its top at y = depth.
render::SharedMesh snowSlabMesh(engine::Vec2 size, float depth);
// Flakes scattered through a box `tile` wide and deep and `height` tall, drawn twice one
// above the other so that the box can fall by `height` and start again unseen.
render::SharedMesh snowfallMesh(float tile, float height, int flakes, unsigned seed);

}  // namespace models
