/*
 * Builds the city's meshes from boxes, lathed profiles and blobs collected in a MeshBuilder and
 * shared as one finished mesh. Choices that look random are computed from the arguments, so the
 * same call gives the same shape again. Trees go through one routine that can send trunk and crown
 * to different builders. A building starts as a plain block, gets windows and a ground floor face
 * by face in a turned frame, then roof, awning and sign in its own frame.
 */
#include "models/city_models.h"

#include <algorithm>
#include <cmath>

#include "models/palette.h"

namespace models {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using render::MeshBuilder;
using render::Surface;

namespace {

constexpr Color kSnow{0.94f, 0.96f, 0.99f, 1};
constexpr Color kBark{0.36f, 0.26f, 0.18f, 1};
constexpr Color kLit{1, 0.86f, 0.55f, 1};
constexpr float kStorey = 3.2f, kBay = 3.0f;

// A small deterministic hash for the choices that should look random but stay put.
unsigned mix(unsigned a, unsigned b) {
  unsigned h = a * 2654435761u ^ (b + 0x9e3779b9u + (a << 6) + (a >> 2));
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

void cone(MeshBuilder& b, float y, float radius, float height, Color c, Surface s, int segments = 12) {
  const Vec2 profile[] = {{radius, 0}, {0, height}};
  b.lathe(profile, {0, y, 0}, {0, 1, 0}, segments, c, s);
}

// The last fifth closes to a point, which the callers hide in the foliage: a 10 m Broadleaf has a
// 6 m trunk that ends at the middle of its main crown.
void trunk(MeshBuilder& b, float base, float top, float height) {
  const Vec2 profile[] = {{base, 0}, {top, height * 0.8f}, {0, height}};
  b.lathe(profile, {}, {0, 1, 0}, 8, kBark, Surface::Bark);
}

}  // namespace

namespace {

// The crowns of a tree `h` tall; the trunk goes in `trunkTo` when given.
void buildTree(MeshBuilder& b, MeshBuilder* trunkTo, TreeKind kind, float h, bool snow) {
  MeshBuilder& t = trunkTo ? *trunkTo : b;
  const Color leaf = kind == TreeKind::Conifer ? Color{0.16f, 0.36f, 0.22f, 1}
                     : kind == TreeKind::Poplar ? Color{0.3f, 0.52f, 0.22f, 1}
                                                : Color{0.24f, 0.48f, 0.22f, 1};
  switch (kind) {
    case TreeKind::Broadleaf: {
      trunk(t, 0.06f * h, 0.04f * h, 0.6f * h);
      // Three layered crowns, the main one low and wide, two smaller above and aside.
      struct Crown { Vec3 at, r; float shade; };
      const Crown crowns[] = {{{0, 0.6f * h, 0}, {0.34f * h, 0.24f * h, 0.34f * h}, 1.0f},
                              {{0.14f * h, 0.74f * h, 0.06f * h}, {0.22f * h, 0.18f * h, 0.22f * h}, 1.12f},
                              {{-0.12f * h, 0.82f * h, -0.08f * h}, {0.18f * h, 0.15f * h, 0.18f * h}, 0.9f}};
      for (const Crown& c : crowns) {
        b.blob(c.at, c.r, 6, 10, shade(leaf, c.shade), Surface::Foliage);
        // The cap's top lies at 0.55 + 0.5 = 1.05 of the crown's half height, so it shows as a
        // white top while its lower part stays hidden in the leaves.
        if (snow) b.blob(c.at + Vec3{0, c.r.y * 0.55f, 0}, {c.r.x * 0.78f, c.r.y * 0.5f, c.r.z * 0.78f}, 4, 10, kSnow, Surface::Snow);
      }
      break;
    }
    case TreeKind::Conifer: {
      trunk(t, 0.05f * h, 0.035f * h, 0.35f * h);
      constexpr int kTiers = 4;
      for (int k = 0; k < kTiers; ++k) {
        // Tiers start 0.18h apart but are at least 0.30h tall, so they overlap. For h = 10 the
        // lowest spans 1.8 to 6 m and the top one 7.2 to 10.2 m.
        float y = (0.18f + 0.18f * k) * h, r = (0.32f - 0.06f * k) * h, tall = (0.42f - 0.04f * k) * h;
        cone(b, y, r, tall, shade(leaf, 1 + 0.06f * k), Surface::Foliage);
        if (snow) cone(b, y + tall * 0.42f, r * 0.62f, tall * 0.6f, kSnow, Surface::Snow);
      }
      break;
    }
    case TreeKind::Poplar: {
      trunk(t, 0.04f * h, 0.03f * h, 0.4f * h);
      b.blob({0, 0.5f * h, 0}, {0.14f * h, 0.3f * h, 0.14f * h}, 6, 10, leaf, Surface::Foliage);
      b.blob({0, 0.74f * h, 0}, {0.1f * h, 0.22f * h, 0.1f * h}, 6, 10, shade(leaf, 1.1f), Surface::Foliage);
      if (snow) b.blob({0, 0.93f * h, 0}, {0.06f * h, 0.05f * h, 0.06f * h}, 4, 8, kSnow, Surface::Snow);
      break;
    }
  }
}

}  // namespace

render::SharedMesh treeMesh(TreeKind kind, float h, bool snow) {
  MeshBuilder b;
  buildTree(b, nullptr, kind, h, snow);
  return b.share();
}

// Runs buildTree three times: to measure the crown without its trunk, to build the crown around
// the origin, and to keep the trunk alone. The measuring has to come first because the second run
// needs the shift. Snow counts towards the centre and size.
TreeParts treeParts(TreeKind kind, float h, bool snow) {
  MeshBuilder probe, trunkPart;
  buildTree(probe, &trunkPart, kind, h, snow);
  const render::ModelMesh whole = probe.build();
  TreeParts parts;
  parts.crownCentre = (whole.boundsMin + whole.boundsMax) * 0.5f;
  parts.crownSize = whole.boundsMax - whole.boundsMin;
  MeshBuilder crown;
  crown.push(parts.crownCentre * -1.0f);
  buildTree(crown, &trunkPart, kind, h, snow);
  crown.pop();
  MeshBuilder stem;
  MeshBuilder ignore;
  buildTree(ignore, &stem, kind, h, snow);
  parts.trunk = stem.share();
  parts.crown = crown.share();
  return parts;
}

// Both limits are inclusive: 8 m is still a shop, 24 m already offices. In between, numbers 3, 4
// and 5 give offices, flats and flats.
BuildingStyle buildingStyleFor(Vec3 size, int n) {
  if (size.y <= 8) return BuildingStyle::Shop;
  if (size.y >= 24) return BuildingStyle::Offices;
  return n % 3 == 0 ? BuildingStyle::Offices : BuildingStyle::Flats;
}

namespace {

// Windows of one face: the face at `along` x `up`, turned so that its outward normal is +z
// in the frame the caller pushed. Offices get a band per storey, flats a window per bay.
void faceWindows(MeshBuilder& b, const BuildingLook& l, float width, float height, unsigned face) {
  const Color frame = shade(l.colour, 0.62f);
  // The count is rounded down and the bays stretched to fill the face: 20 m gives 6 bays of 3.33
  // m. The minimum of one keeps the divisions by `bays` valid on narrow faces.
  const int bays = std::max(1, static_cast<int>(width / kBay));
  const float bay = width / static_cast<float>(bays);
  // One metre is held back at the top of the wall. A height of 15 m gives 14 / 3.2 = 4 storeys;
  // without the ground floor, windows are centred at 4.9, 8.1 and 11.3 m.
  const int storeys = std::max(1, static_cast<int>((height - 1.0f) / kStorey));
  const float first = l.style == BuildingStyle::Shop ? 0 : 1;  // the ground floor has its own front
  for (int s = static_cast<int>(first); s < storeys; ++s) {
    const float y = s * kStorey + 1.7f;
    if (l.style == BuildingStyle::Offices) {
      b.box({0, y, 0.04f}, {width - 0.6f, 1.7f, 0.08f}, kGlass, Surface::Glass);
      // Mullions every other bay: enough to read as a grid from the road, half the corners.
      for (int k = 0; k <= bays; k += 2)
        b.box({-width * 0.5f + 0.3f + k * (width - 0.6f) / bays, y, 0.1f}, {0.22f, 1.8f, 0.1f}, frame, Surface::Paint);
    } else if (l.style == BuildingStyle::Flats) {
      for (int k = 0; k < bays; ++k) {
        // About 14 windows in 100 are lit. Face, storey, variant and bay fix the choice, so a
        // rebuilt mesh lights the same ones.
        const bool lit = mix(face * 131u + static_cast<unsigned>(s) * 17u + static_cast<unsigned>(l.variant), static_cast<unsigned>(k)) % 100 < 14;
        const float x = -width * 0.5f + (k + 0.5f) * bay;
        b.box({x, y, 0.04f}, {bay * 0.5f, 1.5f, 0.08f}, lit ? kLit : kGlass, lit ? Surface::Lamp : Surface::Glass);
        if (s == 1) b.box({x, y - 0.82f, 0.1f}, {bay * 0.56f, 0.12f, 0.2f}, frame, Surface::Concrete);  // first floor's sills
      }
    }
  }
}

// Needs the same pushed frame as faceWindows, with +z out of the wall. The glass ends 0.10 m out,
// the door at 0.18 m and its handle at 0.23 m, so each shows in front of the last.
void groundFloor(MeshBuilder& b, const BuildingLook& l, float width, bool front) {
  const Color frame = shade(l.colour, 0.5f);
  if (l.style == BuildingStyle::Flats && !front) return;
  // Shop windows along the face, the door in the middle of the front.
  b.box({0, 1.55f, 0.05f}, {width - 1.0f, 2.3f, 0.1f}, kGlass, Surface::Glass);
  b.box({0, 2.85f, 0.1f}, {width - 0.8f, 0.2f, 0.14f}, frame, Surface::Paint);
  if (front) {
    b.box({0, 1.15f, 0.14f}, {1.6f, 2.3f, 0.08f}, {0.2f, 0.16f, 0.12f, 1}, Surface::Plain);
    b.box({0, 2.38f, 0.16f}, {1.9f, 0.16f, 0.12f}, frame, Surface::Paint);
    b.box({0.55f, 1.15f, 0.2f}, {0.06f, 0.3f, 0.06f}, kChrome, Surface::Metal);
  }
}

}  // namespace

// `variant` is reused through remainders: by 2 for the roof's shape and plant, by 3 for the awning
// and the roof's cylinder, by 4 for the sign. It must be zero or more where it indexes a colour
// list.
render::SharedMesh buildingMesh(const BuildingLook& l) {
  MeshBuilder b;
  const Vec3 s = l.size;
  const Color wall = l.colour, trim = shade(l.colour, 0.8f);
  b.box({0, s.y * 0.5f, 0}, s, wall, Surface::Facade);
  // Windows and the ground floor on all four faces; the front (-z) has the door.
  for (unsigned face = 0; face < 4; ++face) {
    const float yaw = 90.0f * static_cast<float>(face);
    const bool alongX = face % 2 == 0;
    // For a 20 x 15 x 12 m building, faces 0 and 2 are 20 m wide and 6 m from the middle; faces 1
    // and 3 are 12 m wide and 10 m out.
    const float width = alongX ? s.x : s.z, out = (alongX ? s.z : s.x) * 0.5f;
    // Face 0 looks along -z, then round: its outward normal is the frame's +z.
    b.push(engine::Quat::euler(0, 180 + yaw, 0) * Vec3{0, 0, out}, engine::Quat::euler(0, 180 + yaw, 0));
    faceWindows(b, l, width, s.y, face);
    // Shops get a ground floor on all four faces, offices at the front alone. Flats call it for
    // each face, but it returns early away from the front.
    if (l.style != BuildingStyle::Offices || face == 0) groundFloor(b, l, width, face == 0);
    b.pop();
  }
  const bool pitched = l.style == BuildingStyle::Flats && s.y < 16 && l.variant % 2 == 0;
  if (pitched) {
    // A hipped roof over the walls' eaves.
    const float rise = std::min(3.5f, std::min(s.x, s.z) * 0.35f);
    // Each top side is its wall less 0.7 of the other, and at least 0.1 m. A 20 x 12 m plan ends
    // in a ridge 11.6 m long and 0.1 m wide, a 12 x 12 m plan in a 3.6 m square.
    b.taper({0, s.y, 0}, {s.x + 0.6f, s.z + 0.6f}, {std::max(0.1f, s.x - s.z * 0.7f), std::max(0.1f, s.z - s.x * 0.7f)},
            rise, {0.45f, 0.24f, 0.2f, 1}, Surface::Roof);
    if (l.snow)
      b.taper({0, s.y + 0.08f, 0}, {s.x + 0.5f, s.z + 0.5f},
              {std::max(0.1f, s.x - s.z * 0.7f), std::max(0.1f, s.z - s.x * 0.7f)}, rise + 0.06f, kSnow, Surface::Snow);
  } else {
    // A flat roof: the parapet round its edge, plant on top.
    b.box({0, s.y + 0.02f, 0}, {s.x - 0.4f, 0.04f, s.z - 0.4f}, {0.3f, 0.3f, 0.32f, 1}, Surface::Roof);
    // The pieces along z are 0.4 m shorter than the wall, so they end against the two along x and
    // don't overlap them at the corners.
    for (int k = 0; k < 2; ++k) {
      b.box({0, s.y + 0.35f, (k ? 0.5f : -0.5f) * (s.z - 0.2f)}, {s.x, 0.7f, 0.2f}, trim, Surface::Concrete);
      b.box({(k ? 0.5f : -0.5f) * (s.x - 0.2f), s.y + 0.35f, 0}, {0.2f, 0.7f, s.z - 0.4f}, trim, Surface::Concrete);
    }
    if (l.style != BuildingStyle::Shop) {
      const float px = s.x * (l.variant % 2 ? 0.2f : -0.2f), pz = s.z * 0.15f;
      b.box({px, s.y + 0.9f, pz}, {std::min(4.0f, s.x * 0.3f), 1.8f, std::min(3.0f, s.z * 0.25f)}, {0.62f, 0.63f, 0.64f, 1},
            Surface::Metal);
      if (l.variant % 3 == 1)
        b.cylinder({-px, s.y, -pz}, {-px, s.y + 2.6f, -pz}, 1.1f, 12, {0.5f, 0.36f, 0.26f, 1}, Surface::Bark);
    }
    if (l.snow) b.box({0, s.y + 0.12f, 0}, {s.x - 0.45f, 0.16f, s.z - 0.45f}, kSnow, Surface::Snow);
  }
  if (l.style == BuildingStyle::Shop) {
    // An awning over the front and the shop's sign above it.
    const float z = -s.z * 0.5f;
    const Vec2 slope[] = {{z, 3.3f}, {z, 3.12f}, {z - 1.6f, 2.52f}, {z - 1.6f, 2.7f}};
    const Color stripes[] = {{0.85f, 0.2f, 0.15f, 1}, {0.15f, 0.45f, 0.75f, 1}, {0.2f, 0.6f, 0.3f, 1}};
    b.extrude(slope, -s.x * 0.45f, s.x * 0.45f, stripes[l.variant % 3], Surface::Paint);
  }
  if (l.style == BuildingStyle::Shop || l.variant % 4 == 0) {
    // A lit sign board: over the shop front, or on an office roof's front edge.
    const Color signs[] = {{1, 0.78f, 0.2f, 1}, {0.3f, 0.85f, 1, 1}, {1, 0.4f, 0.35f, 1}, {0.6f, 1, 0.5f, 1}};
    // Flats get a roof sign as well as offices when their variant divides by four.
    const bool onRoof = l.style != BuildingStyle::Shop;
    const float w = std::min(s.x * 0.6f, 9.0f), y = onRoof ? s.y + 1.6f : 3.9f;
    b.box({0, y, -s.z * 0.5f - 0.18f}, {w + 0.3f, 1.3f, 0.2f}, kDarkMetal, Surface::Metal);
    b.box({0, y, -s.z * 0.5f - 0.3f}, {w, 1.0f, 0.06f}, signs[l.variant % 4], Surface::Lamp);
    if (onRoof)
      for (float x : {-w * 0.35f, w * 0.35f}) b.box({x, s.y + 0.5f, -s.z * 0.5f - 0.18f}, {0.12f, 1.0f, 0.12f}, kDarkMetal, Surface::Metal);
  }
  return b.share();
}

render::SharedMesh streetLampMesh() {
  MeshBuilder b;
  const Color pole{0.24f, 0.26f, 0.28f, 1};
  b.cylinder({0, 0, 0}, {0, 0.6f, 0}, 0.2f, 10, pole, Surface::Metal);
  const Vec2 shaft[] = {{0.11f, 0}, {0.07f, 6.8f}, {0, 6.9f}};
  b.lathe(shaft, {}, {0, 1, 0}, 10, pole, Surface::Metal);
  b.box({0.75f, 6.75f, 0}, {1.6f, 0.09f, 0.09f}, pole, Surface::Metal);
  b.box({1.55f, 6.7f, 0}, {0.7f, 0.16f, 0.32f}, pole, Surface::Metal);
  return b.share();
}

// Shares its origin with streetLampMesh, so one transform places both and the lens shows just
// under the head. Moving the head there means moving this box too.
render::SharedMesh streetLampGlowMesh() {
  MeshBuilder b;
  b.box({1.55f, 6.6f, 0}, {0.6f, 0.05f, 0.26f}, {1, 0.92f, 0.7f, 1}, Surface::Lamp);
  return b.share();
}

render::SharedMesh benchMesh() {
  MeshBuilder b;
  const Color wood{0.55f, 0.36f, 0.2f, 1};
  for (int k = 0; k < 3; ++k) b.box({0, 0.45f, -0.15f + k * 0.15f}, {1.8f, 0.05f, 0.12f}, wood, Surface::Bark);
  for (int k = 0; k < 2; ++k) b.box({0, 0.65f + k * 0.18f, 0.26f}, {1.8f, 0.12f, 0.04f}, wood, Surface::Bark);
  for (float x : {-0.75f, 0.75f}) {
    b.box({x, 0.22f, 0}, {0.06f, 0.44f, 0.5f}, kDarkMetal, Surface::Metal);
    b.box({x, 0.7f, 0.28f}, {0.05f, 0.5f, 0.05f}, kDarkMetal, Surface::Metal);
  }
  return b.share();
}

render::SharedMesh binMesh() {
  MeshBuilder b;
  const Color green{0.18f, 0.36f, 0.24f, 1};
  b.cylinder({0, 0, 0}, {0, 0.9f, 0}, 0.28f, 12, green, Surface::Metal);
  b.cylinder({0, 0.9f, 0}, {0, 0.98f, 0}, 0.31f, 12, shade(green, 0.7f), Surface::Metal);
  b.cylinder({0, 0.55f, 0}, {0, 0.62f, 0}, 0.29f, 12, kSteel, Surface::Metal);
  return b.share();
}

render::SharedMesh fenceMesh(float length) {
  MeshBuilder b;
  const Color wood{0.62f, 0.5f, 0.34f, 1};
  // Posts are counted at 2.5 m and then spread from end to end: 12 m gives 5 posts 3 m apart. The
  // minimum of two also keeps the divisor posts - 1 above zero.
  const int posts = std::max(2, static_cast<int>(length / 2.5f) + 1);
  for (int k = 0; k < posts; ++k)
    b.box({-length * 0.5f + k * length / (posts - 1), 0.6f, 0}, {0.12f, 1.2f, 0.12f}, wood, Surface::Bark);
  for (float y : {0.45f, 0.95f}) b.box({0, y, 0}, {length, 0.1f, 0.05f}, wood, Surface::Bark);
  return b.share();
}

render::SharedMesh snowSlabMesh(Vec2 size, float depth) {
  MeshBuilder b;
  b.box({0, depth * 0.5f, 0}, {size.x, depth, size.y}, kSnow, Surface::Snow);
  return b.share();
}

render::SharedMesh snowfallMesh(float tile, float height, int flakes, unsigned seed) {
  MeshBuilder b;
  unsigned state = seed ? seed : 1u;
  auto next = [&] {
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result runs from 0 up
    // to but never reaching 1.
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / 16777216.0f;
  };
  for (int i = 0; i < flakes; ++i) {
    // Braces fix the order of the calls as x, y, z, so a seed places its flakes alike with any
    // compiler.
    const Vec3 at{(next() - 0.5f) * tile, next() * height, (next() - 0.5f) * tile};
    const float size = 0.05f + 0.05f * next();
    // With a height of 10 m, a flake at 3 m has its copy at 13 m; after a 10 m fall the copy
    // stands where the first began.
    for (int copy = 0; copy < 2; ++copy)
      b.box(at + Vec3{0, copy * height, 0}, {size, size, size}, Color::white(), Surface::Snow);
  }
  return b.share();
}

}  // namespace models
