#include "models/truck_model.h"

#include <algorithm>
#include <cmath>

#include "models/palette.h"
#include "models/wheel_model.h"

namespace models {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using render::MeshBuilder;
using render::Surface;

namespace {

constexpr float kFront = kTruckHalfLength;  // the cab's or bonnet's front face
constexpr float kCabFloor = 1.1f;           // m, above the front wheels
constexpr float kTankRear = -4.45f;         // m, the rear end cap's tip
constexpr float kTankSeat = 1.25f;          // m, the tank's underside
constexpr float kRearFace = -4.62f;         // m, the rear lamp bar

float cabBack(CabStyle cab) {
  switch (cab) {
    case CabStyle::Cabover: return 2.5f;
    case CabStyle::Sleeper: return 2.05f;
    case CabStyle::Bonnet: return 1.55f;
  }
  return 2.5f;
}

// A glass pane along the line a-b of a side profile (z, y), standing `t` proud of it
// towards the outside (`out` says which side of the line that is), across x from -w to w.
void pane(MeshBuilder& b, Vec2 a, Vec2 c, Vec2 out, float w, Color col, float t = 0.03f) {
  const Vec2 p[] = {a, c, c + out * t, a + out * t};
  b.extrude(p, -w, w, col, Surface::Glass);
}

// Side windows and the door on both sides of a cab whose flanks stand at x = ±w.
void cabSides(MeshBuilder& b, float w, float z0, float z1, float y0, float y1, Color paint) {
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * (w + 0.012f), (y0 + y1) * 0.5f, (z0 + z1) * 0.5f}, {0.03f, y1 - y0, z1 - z0}, kGlass,
          Surface::Glass);
    // The door's rear seam, its handle and a stripe below the window.
    b.box({s * (w + 0.008f), (kCabFloor + y0) * 0.5f + 0.05f, z0 - 0.12f}, {0.02f, y0 - kCabFloor, 0.03f},
          shade(paint, 0.45f), Surface::Paint);
    b.box({s * (w + 0.03f), y0 - 0.25f, z0 + 0.1f}, {0.05f, 0.05f, 0.22f}, kChrome, Surface::Metal);
    b.box({s * (w + 0.006f), y0 - 0.55f, (z0 + z1) * 0.5f - 0.1f}, {0.02f, 0.14f, z1 - z0 + 0.4f},
          shade(paint, 0.6f), Surface::Paint);
    // Two steps under the door.
    b.box({s * (w - 0.12f), 0.62f, (z0 + z1) * 0.5f}, {0.3f, 0.06f, 0.55f}, kDarkMetal, Surface::Metal);
    b.box({s * (w - 0.12f), 0.9f, (z0 + z1) * 0.5f}, {0.3f, 0.06f, 0.55f}, kDarkMetal, Surface::Metal);
  }
}

// Mirrors on arms from the cab's front corners.
void mirrors(MeshBuilder& b, float w, float z, float y) {
  for (float s : {-1.0f, 1.0f}) {
    float reach = kMirrorReach - 0.05f;
    b.box({s * (w + reach) * 0.5f, y + 0.35f, z}, {reach - w, 0.04f, 0.04f}, kPlastic, Surface::Plain);
    b.box({s * (reach - 0.02f), y, z}, {0.1f, 0.65f, 0.08f}, kPlastic, Surface::Plain);
    b.box({s * (reach - 0.02f), y, z - 0.045f}, {0.08f, 0.58f, 0.015f}, kGlass, Surface::Glass);
  }
}

// Grille, headlamps, front indicator lenses and the bumper on a front face at z = front.
void frontEnd(MeshBuilder& b, float front, float w, float grilleY, float grilleH, float lampY, bool chrome) {
  b.box({0, grilleY, front + 0.015f}, {1.3f, grilleH, 0.03f}, kPlastic, Surface::Plain);
  int bars = static_cast<int>(grilleH / 0.14f);
  for (int k = 0; k < bars; ++k)
    b.box({0, grilleY - grilleH * 0.5f + (k + 0.5f) * grilleH / bars, front + 0.04f}, {1.26f, 0.035f, 0.025f},
          chrome ? kChrome : kSteel, Surface::Metal);
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * (w - 0.32f), lampY, front + 0.02f}, {0.4f, 0.2f, 0.04f}, kLensClear, Surface::Lamp);
    b.box({s * (w - 0.06f), lampY, front + 0.02f}, {0.12f, 0.2f, 0.04f}, kLensAmber, Surface::Lamp);
  }
  b.box({0, 0.88f, front + 0.04f}, {2 * kTruckHalfWidth, 0.32f, 0.12f}, chrome ? kChrome : kDarkMetal,
        chrome ? Surface::Metal : Surface::Metal);
}

void cabover(MeshBuilder& b, const TruckLook& l, bool sleeper) {
  const float back = cabBack(l.cab), w = kTruckHalfWidth - 0.02f;
  const float roof = sleeper ? 3.3f : 3.15f;
  const Vec2 profile[] = {{back, kCabFloor},        {kFront - 0.05f, kCabFloor}, {kFront, kCabFloor + 0.1f},
                          {kFront, 2.05f},          {kFront - 0.16f, 2.95f},     {kFront - 0.34f, 3.12f},
                          {kFront - 0.6f, roof},    {back, roof}};
  b.extrude(profile, -w, w, l.paint, Surface::Paint);
  Vec2 slope = Vec2{0.9f, 0.16f} * (1 / std::sqrt(0.9f * 0.9f + 0.16f * 0.16f));
  pane(b, {kFront, 2.1f}, {kFront - 0.15f, 2.88f}, slope, w - 0.12f, kGlass);
  // Sun visor over the windscreen and marker lamps on the roof's front.
  b.box({0, 3.02f, kFront - 0.08f}, {2 * w - 0.2f, 0.05f, 0.3f}, kPlastic, Surface::Plain);
  for (float x : {-0.5f, 0.0f, 0.5f}) b.box({x, 3.08f, kFront - 0.05f}, {0.16f, 0.06f, 0.06f}, kLensAmber, Surface::Lamp);
  if (sleeper) {
    // The air deflector that lifts the wind over the tank.
    const Vec3 k[8] = {{-w + 0.1f, roof, back + 0.3f},   {w - 0.1f, roof, back + 0.3f},
                       {w - 0.1f, roof, kFront - 0.75f}, {-w + 0.1f, roof, kFront - 0.75f},
                       {-w + 0.2f, roof + 0.42f, back + 0.3f}, {w - 0.2f, roof + 0.42f, back + 0.3f},
                       {w - 0.2f, roof + 0.42f, back + 0.9f},  {-w + 0.2f, roof + 0.42f, back + 0.9f}};
    b.hull(k, shade(l.paint, 0.85f), Surface::Paint);
  }
  cabSides(b, w, kFront - 0.95f, kFront - 0.22f, 2.12f, 2.85f, l.paint);
  mirrors(b, w, kFront - 0.25f, 2.45f);
  frontEnd(b, kFront, w, 1.62f, 0.6f, 1.3f, l.chrome);
}

void bonnet(MeshBuilder& b, const TruckLook& l) {
  const float back = cabBack(l.cab), face = 3.25f, w = kTruckHalfWidth - 0.02f, hood = 1.05f;
  const Vec2 hoodProfile[] = {{face - 0.1f, kCabFloor - 0.1f}, {kFront - 0.05f, kCabFloor - 0.1f}, {kFront, 1.15f},
                              {kFront, 1.85f},                 {kFront - 0.2f, 2.02f},             {face - 0.1f, 2.1f}};
  b.extrude(hoodProfile, -hood, hood, l.paint, Surface::Paint);
  const Vec2 cab[] = {{back, kCabFloor},      {face, kCabFloor},      {face, 2.1f},
                      {face - 0.26f, 2.95f},  {face - 0.45f, 3.12f},  {back, 3.12f}};
  b.extrude(cab, -w, w, l.paint, Surface::Paint);
  Vec2 slope = Vec2{0.96f, 0.28f} * (1 / std::sqrt(0.96f * 0.96f + 0.28f * 0.28f));
  pane(b, {face, 2.15f}, {face - 0.24f, 2.88f}, slope, w - 0.12f, kGlass);
  // Wings over the front wheels and the exhaust stacks behind the cab.
  for (float s : {-1.0f, 1.0f}) {
    const Vec3 k[8] = {{s * hood, 1.0f, 2.55f},          {s * w, 1.0f, 2.55f},          {s * w, 1.0f, 4.05f},
                       {s * hood, 1.0f, 4.05f},          {s * hood, 1.22f, 2.75f},      {s * w, 1.16f, 2.75f},
                       {s * w, 1.16f, 3.9f},             {s * hood, 1.22f, 3.9f}};
    b.hull(k, shade(l.paint, 0.8f), Surface::Paint);
    b.cylinder({s * (w - 0.12f), 1.4f, back - 0.12f}, {s * (w - 0.12f), 3.62f, back - 0.12f}, 0.08f, 10,
               kChrome, Surface::Metal);
  }
  cabSides(b, w, face - 1.05f, face - 0.3f, 2.15f, 2.85f, l.paint);
  mirrors(b, w, face - 0.2f, 2.4f);
  frontEnd(b, kFront, hood, 1.5f, 0.62f, 1.6f, l.chrome);
}

void chassis(MeshBuilder& b, const TruckLook& l, Vec3& hoseBox) {
  for (float s : {-1.0f, 1.0f})
    b.box({s * 0.45f, 0.94f, -0.05f}, {0.18f, 0.32f, 9.1f}, kDarkMetal, Surface::Metal);
  // Fuel tank on the right with its straps, hose box on the left.
  b.cylinder({0.95f, 0.82f, -0.6f}, {0.95f, 0.82f, 0.8f}, 0.3f, 14, kSteel, Surface::Metal);
  for (float z : {-0.35f, 0.55f}) b.cylinder({0.95f, 0.82f, z}, {0.95f, 0.82f, z + 0.06f}, 0.315f, 14, kDarkMetal, Surface::Metal);
  b.box({-0.98f, 0.86f, 0.1f}, {0.5f, 0.5f, 1.9f}, shade(l.paint, 0.75f), Surface::Paint);
  b.box({-1.24f, 0.86f, 0.1f}, {0.02f, 0.42f, 1.8f}, shade(l.paint, 0.55f), Surface::Paint);
  for (float z : {-0.5f, 0.7f}) b.box({-1.26f, 0.98f, z}, {0.03f, 0.05f, 0.2f}, kChrome, Surface::Metal);
  hoseBox = {-1.25f, 0.86f, 0.1f};
  // Guards over the rear tandem with flaps behind it.
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 1.05f, 1.16f, -2.35f}, {0.55f, 0.06f, 2.6f}, kPlastic, Surface::Plain);
    b.box({s * 1.05f, 0.74f, -3.68f}, {0.5f, 0.8f, 0.02f}, kRubber, Surface::Rubber);
    // Side guard between the axles.
    b.box({s * 1.18f, 0.62f, 0.15f}, {0.04f, 0.08f, 2.2f}, kSteel, Surface::Metal);
  }
  // The rear: lamp bar with its lenses and a striped bumper.
  b.box({0, 1.05f, kRearFace - 0.03f}, {2.4f, 0.3f, 0.06f}, kDarkMetal, Surface::Metal);
  for (float s : {-1.0f, 1.0f}) {
    b.box({s * 0.9f, 1.05f, kRearFace - 0.07f}, {0.3f, 0.18f, 0.02f}, kLensRed, Surface::Lamp);
    b.box({s * 0.55f, 1.05f, kRearFace - 0.07f}, {0.18f, 0.18f, 0.02f}, kLensClear, Surface::Lamp);
    b.box({s * 1.12f, 1.05f, kRearFace - 0.07f}, {0.14f, 0.18f, 0.02f}, kLensAmber, Surface::Lamp);
  }
  for (int k = 0; k < 6; ++k)
    b.box({-1.0f + k * 0.4f, 0.66f, kRearFace - 0.02f}, {0.4f, 0.18f, 0.1f},
          k % 2 ? Color{0.92f, 0.92f, 0.9f, 1} : Color{0.85f, 0.1f, 0.08f, 1}, Surface::Paint);
}

void tank(MeshBuilder& b, const TruckLook& l, Vec3& fillPoint) {
  const float len = l.tankLength, r = l.tankDiameter * 0.5f, y = kTankSeat + r;
  const Color shell = l.chrome ? kChrome : kSteel;
  const Surface metal = l.chrome ? Surface::Metal : Surface::Metal;
  const float dome = std::min(0.32f, len * 0.08f);
  // Along +z from the rear cap's tip to the front cap's tip, domed at both ends.
  const Vec2 profile[] = {{0, 0},          {r * 0.55f, dome * 0.18f}, {r * 0.85f, dome * 0.5f}, {r, dome},
                          {r, len - dome}, {r * 0.85f, len - dome * 0.5f}, {r * 0.55f, len - dome * 0.18f},
                          {0, len}};
  b.lathe(profile, {0, y, kTankRear}, {0, 0, 1}, 28, shell, metal);
  for (float f : {0.2f, 0.5f, 0.8f}) {
    float z = kTankRear + dome + (len - 2 * dome) * f;
    b.cylinder({0, y, z - 0.07f}, {0, y, z + 0.07f}, r + 0.025f, 28, l.paint, Surface::Paint);
    // A saddle on the frame under each band.
    b.box({0, (1.1f + y - r * 0.7f) * 0.5f, z}, {1.3f, y - r * 0.7f - 1.1f, 0.22f}, kDarkMetal, Surface::Metal);
  }
  // Catwalk, manholes and the rear ladder.
  const float top = y + r, mid = kTankRear + len * 0.5f;
  b.box({0, top + 0.03f, mid}, {0.5f, 0.05f, len * 0.62f}, kDarkMetal, Surface::Metal);
  for (float dz : {-0.2f, 0.2f})
    b.cylinder({0, top, mid + dz * len}, {0, top + 0.1f, mid + dz * len}, 0.26f, 14, shade(shell, 0.85f), metal);
  fillPoint = {0, top + 0.1f, mid + 0.2f * len};
  const float ladderZ = kTankRear - 0.1f;
  for (float s : {-1.0f, 1.0f})
    b.box({s * 0.22f, (0.95f + top) * 0.5f, ladderZ}, {0.05f, top - 0.95f, 0.05f}, kSteel, Surface::Metal);
  for (float ry = 1.2f; ry < top - 0.1f; ry += 0.32f)
    b.box({0, ry, ladderZ}, {0.44f, 0.04f, 0.04f}, kSteel, Surface::Metal);
}

// A set of lamps drawn lit: boxes at the given places, each `size`.
render::SharedMesh lampSet(std::initializer_list<Vec3> at, Vec3 size, Color glow) {
  MeshBuilder b;
  for (Vec3 p : at) b.box(p, size, glow, Surface::Lamp);
  return b.share();
}

}  // namespace

// Rounded to the centimetre, as the catalogue's figures are written.
float tankRoom(CabStyle cab) { return std::round((cabBack(cab) - 0.12f - kTankRear) * 100) / 100; }

TruckModel buildTruckModel(const TruckLook& in) {
  TruckLook l = in;
  l.tankLength = std::clamp(l.tankLength, kTankMinLength, tankRoom(l.cab));
  l.tankDiameter = std::clamp(l.tankDiameter, kTankMinDiameter, kTankMaxDiameter);
  TruckModel m;
  MeshBuilder b;
  switch (l.cab) {
    case CabStyle::Cabover: cabover(b, l, false); break;
    case CabStyle::Sleeper: cabover(b, l, true); break;
    case CabStyle::Bonnet: bonnet(b, l); break;
  }
  chassis(b, l, m.hoseBox);
  tank(b, l, m.fillPoint);
  render::ModelMesh body = b.build();
  m.body = std::make_shared<const render::ModelMesh>(body);

  Color rim = l.chrome ? kChrome : Color{0.78f, 0.8f, 0.82f, 1};
  m.frontWheel = wheelMesh({kTruckWheelRadius, 0.36f, rim});
  m.rearWheel = wheelMesh({kTruckWheelRadius, 0.48f, rim});
  m.axles.assign(std::begin(kTruckAxles), std::end(kTruckAxles));
  if (l.axles >= 4) m.axles.push_back(kSecondSteerAxle);

  const float rear = kRearFace - 0.09f, front = kFront + 0.05f;
  m.brakeLamps = lampSet({{-0.9f, 1.05f, rear}, {0.9f, 1.05f, rear}}, {0.32f, 0.2f, 0.03f}, kGlowRed);
  m.reverseLamps = lampSet({{-0.55f, 1.05f, rear}, {0.55f, 1.05f, rear}}, {0.2f, 0.2f, 0.03f}, kGlowWhite);
  float lampY = l.cab == CabStyle::Bonnet ? 1.6f : 1.3f, lampX = l.cab == CabStyle::Bonnet ? 0.99f : 1.17f;
  m.leftIndicators = lampSet({{-1.12f, 1.05f, rear}, {-lampX, lampY, front}}, {0.16f, 0.2f, 0.03f}, kGlowAmber);
  m.rightIndicators = lampSet({{1.12f, 1.05f, rear}, {lampX, lampY, front}}, {0.16f, 0.2f, 0.03f}, kGlowAmber);

  m.boundsMin = body.boundsMin;
  m.boundsMax = body.boundsMax;
  for (float z : m.axles) {
    m.boundsMin = {std::min(m.boundsMin.x, -kTruckTrackHalf - 0.25f), 0.0f, std::min(m.boundsMin.z, z - kTruckWheelRadius)};
    m.boundsMax.z = std::max(m.boundsMax.z, z + kTruckWheelRadius);
  }
  return m;
}

}  // namespace models
