/*
 * Builds a showroom as four meshes around one origin: the room, its lamps, the turntable's plinth
 * and the disc on it. The room is closed at the back and sides and open at the front edge, -z. The
 * disc is separate and centred on the y axis, so it can turn while the plinth stays still. The
 * meshes fit together through the shared room and turntable constants, so a changed size has to
 * suit all of them.
 */
#include "models/showroom_model.h"

#include <cmath>

#include "models/palette.h"

namespace models {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using render::MeshBuilder;
using render::Surface;

namespace {
constexpr float kHalfWidth = 17, kBackWall = 13, kFrontEdge = -22, kHeight = 9;
constexpr Color kFloor{0.3f, 0.32f, 0.36f, 1};
constexpr Color kWall{0.78f, 0.79f, 0.8f, 1};
constexpr Color kAccent{0.95f, 0.55f, 0.1f, 1};
constexpr Color kSkyPane{0.55f, 0.72f, 0.9f, 1};
}  // namespace

render::SharedMesh showroomMesh() {
  MeshBuilder b;
  const float depth = kBackWall - kFrontEdge, midZ = (kBackWall + kFrontEdge) * 0.5f;
  b.box({0, -0.05f, midZ}, {2 * kHalfWidth, 0.1f, depth}, kFloor, Surface::Concrete);
  // Joints between the floor's big tiles.
  for (float x = -kHalfWidth + 4; x < kHalfWidth; x += 4)
    b.box({x, 0.002f, midZ}, {0.05f, 0.01f, depth}, shade(kFloor, 0.7f), Surface::Concrete);
  // The joints' tops stand 7 mm above the floor's surface at y = 0, so the two don't coincide.
  // These run from z = -18 to 10 in steps of 4.
  for (float z = kFrontEdge + 4; z < kBackWall; z += 4)
    b.box({0, 0.002f, z}, {2 * kHalfWidth, 0.01f, 0.05f}, shade(kFloor, 0.7f), Surface::Concrete);
  // Back wall with three tall windows and the accent band above them; side walls.
  b.box({0, kHeight * 0.5f, kBackWall + 0.2f}, {2 * kHalfWidth, kHeight, 0.4f}, kWall, Surface::Concrete);
  for (float x : {-9.0f, 0.0f, 9.0f}) {
    b.box({x, 3.4f, kBackWall - 0.02f}, {6.4f, 5.2f, 0.06f}, kSkyPane, Surface::Glass);
    // The panes reach 0.05 m out from the wall and the bars 0.10 m, so the bars show in front. At
    // 1.6 m either side they split the 6.4 m pane into 1.6, 3.2 and 1.6 m.
    for (float m : {-1.6f, 1.6f}) b.box({x + m, 3.4f, kBackWall - 0.07f}, {0.12f, 5.2f, 0.06f}, kDarkMetal, Surface::Metal);
    b.box({x, 3.4f, kBackWall - 0.07f}, {6.4f, 0.12f, 0.06f}, kDarkMetal, Surface::Metal);
  }
  b.box({0, 6.9f, kBackWall - 0.05f}, {2 * kHalfWidth, 0.8f, 0.1f}, kAccent, Surface::Paint);
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * (kHalfWidth + 0.2f), kHeight * 0.5f, midZ}, {0.4f, kHeight, depth}, shade(kWall, 0.92f),
          Surface::Concrete);
    for (float z = kFrontEdge + 5; z < kBackWall; z += 7)
      b.box({s * (kHalfWidth - 0.25f), kHeight * 0.5f, z}, {0.5f, kHeight, 0.6f}, shade(kWall, 0.8f), Surface::Concrete);
  }
  b.box({0, kHeight + 0.1f, midZ}, {2 * kHalfWidth + 0.8f, 0.2f, depth}, shade(kWall, 0.6f), Surface::Concrete);
  return b.share();
}

render::SharedMesh showroomLampsMesh() {
  MeshBuilder b;
  for (float x : {-8.0f, 0.0f, 8.0f})
    for (float z : {-12.0f, -4.0f, 4.0f, 10.0f}) b.box({x, kHeight - 0.05f, z}, {3.2f, 0.08f, 1.2f}, kGlowWhite, Surface::Lamp);
  // Strips along the walls' foot and round the plinth.
  for (float s : {-1.0f, 1.0f}) b.box({s * (kHalfWidth - 0.02f), 0.15f, 0}, {0.04f, 0.08f, 30}, {1, 0.85f, 0.6f, 1}, Surface::Lamp);
  constexpr int kSpots = 16;
  for (int k = 0; k < kSpots; ++k) {
    // Sixteen lamps, 22.5 degrees apart, sit just outside the plinth's foot, which ends at the
    // radius plus 0.25 m.
    float a = 2 * engine::kPi * static_cast<float>(k) / kSpots;
    float r = kTurntableRadius + 0.35f;
    b.box({std::cos(a) * r, 0.03f, std::sin(a) * r}, {0.22f, 0.05f, 0.22f}, {1, 0.9f, 0.7f, 1}, Surface::Lamp);
  }
  return b.share();
}

render::SharedMesh turntablePlinthMesh() {
  MeshBuilder b;
  const float r = kTurntableRadius;
  // The outline starts and ends on the axis, which closes the plinth below and above. Its top lies
  // 0.01 m inside the disc, whose underside is at kTurntableTop - 0.05.
  const Vec2 profile[] = {{0, 0}, {r + 0.25f, 0}, {r + 0.25f, 0.08f}, {r, kTurntableTop - 0.04f}, {0, kTurntableTop - 0.04f}};
  b.lathe(profile, {}, {0, 1, 0}, 48, shade(kFloor, 0.6f), Surface::Metal);
  return b.share();
}

render::SharedMesh turntableDiscMesh() {
  MeshBuilder b;
  const float r = kTurntableRadius - 0.08f;
  b.cylinder({0, kTurntableTop - 0.05f, 0}, {0, kTurntableTop, 0}, r, 48, {0.42f, 0.44f, 0.48f, 1}, Surface::Metal);
  // A bright rim and radial marks that show the disc turning.
  b.cylinder({0, kTurntableTop - 0.06f, 0}, {0, kTurntableTop - 0.01f, 0}, r + 0.06f, 48, kChrome, Surface::Metal);
  b.cylinder({0, kTurntableTop, 0}, {0, kTurntableTop + 0.004f, 0}, r - 0.1f, 48, {0.36f, 0.38f, 0.42f, 1},
             Surface::Metal);
  constexpr int kMarks = 12;
  for (int k = 0; k < kMarks; ++k) {
    // The marks reach 7 mm above the inner plate, and their outer ends stop 0.1 m inside its edge.
    b.push({0, kTurntableTop + 0.006f, 0}, engine::Quat::euler(0, 360.0f * k / kMarks, 0));
    b.box({0, 0, r - 0.45f}, {0.12f, 0.01f, 0.5f}, kAccent, Surface::Paint);
    b.pop();
  }
  return b.share();
}

}  // namespace models
