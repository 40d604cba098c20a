#include "models/car_model.h"

#include "models/palette.h"
#include "models/wheel_model.h"

namespace models {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using render::MeshBuilder;
using render::Surface;

namespace {

constexpr float kWheelR = 0.34f, kTrack = 0.82f, kBodyHalf = 0.95f, kCabinHalf = 0.8f;

struct Style {
  float half;                  // half length, m
  std::vector<Vec2> body;      // lower body's side profile (z, y)
  std::vector<Vec2> cabin;     // glasshouse, drawn in glass
  float roofFront, roofBack, roofY;  // the painted roof over the glasshouse
  float axle;                  // |z| of both axles
};

Style styleOf(CarStyle s) {
  switch (s) {
    case CarStyle::Hatchback:
      return {1.95f,
              {{-1.95f, 0.3f}, {1.95f, 0.3f}, {2.0f, 0.55f}, {1.9f, 0.82f}, {0.85f, 0.95f}, {-1.9f, 0.98f}, {-1.98f, 0.6f}},
              {{0.85f, 0.95f}, {0.05f, 1.5f}, {-1.55f, 1.5f}, {-1.88f, 0.97f}},
              0.1f, -1.5f, 1.5f, 1.25f};
    case CarStyle::Saloon:
      return {2.2f,
              {{-2.2f, 0.3f}, {2.2f, 0.3f}, {2.25f, 0.55f}, {2.15f, 0.8f}, {0.95f, 0.9f}, {-1.55f, 0.94f}, {-2.2f, 0.86f}, {-2.25f, 0.55f}},
              {{0.95f, 0.9f}, {0.2f, 1.42f}, {-0.9f, 1.42f}, {-1.58f, 0.94f}},
              0.22f, -0.9f, 1.42f, 1.38f};
    case CarStyle::Van:
      return {2.25f,
              {{-2.25f, 0.3f}, {2.25f, 0.3f}, {2.3f, 0.6f}, {2.22f, 0.92f}, {1.55f, 1.0f}, {-2.25f, 1.0f}},
              {{1.55f, 1.0f}, {0.9f, 1.95f}, {-2.25f, 1.95f}, {-2.25f, 1.0f}},
              0.85f, -2.25f, 1.95f, 1.45f};
    case CarStyle::Pickup:
      return {2.2f,
              {{-2.2f, 0.35f}, {2.2f, 0.35f}, {2.25f, 0.62f}, {2.15f, 0.98f}, {1.2f, 1.05f}, {-2.2f, 1.05f}},
              {{1.2f, 1.05f}, {0.65f, 1.72f}, {-0.3f, 1.72f}, {-0.35f, 1.05f}},
              0.62f, -0.35f, 1.72f, 1.5f};
  }
  return styleOf(CarStyle::Saloon);
}

}  // namespace

namespace {

// Wheels are four fifths of a car's triangles; past this far their holes and nuts are a
// pixel or two, and a tyre of eight sides looks round.
constexpr float kCarFarDistance = 35;

render::ModelMesh carBody(CarStyle style, Color paint, bool far) {
  const Style s = styleOf(style);
  MeshBuilder b;
  b.extrude(s.body, -kBodyHalf, kBodyHalf, paint, Surface::Paint);
  b.extrude(s.cabin, -kCabinHalf, kCabinHalf, kGlass, Surface::Glass);
  // Roof and pillars in paint over the glass, so the windows read as windows.
  b.box({0, s.roofY + 0.03f, (s.roofFront + s.roofBack) * 0.5f}, {2 * kCabinHalf + 0.04f, 0.06f, s.roofFront - s.roofBack},
        paint, Surface::Paint);
  float pillarZ = (s.cabin[0].x + s.cabin.back().x) * 0.5f;
  float sill = s.cabin[0].y;
  b.box({0, (sill + s.roofY) * 0.5f, pillarZ}, {2 * kCabinHalf + 0.03f, s.roofY - sill, 0.12f}, paint, Surface::Paint);
  if (style == CarStyle::Van) {
    // The load box has no side windows behind the doors.
    b.box({0, (sill + s.roofY) * 0.5f, (pillarZ - s.half) * 0.5f - 0.05f},
          {2 * kCabinHalf + 0.04f, s.roofY - sill - 0.02f, s.half + pillarZ - 0.1f}, paint, Surface::Paint);
  }
  if (style == CarStyle::Pickup) {
    // The open bed: floor and walls behind the cab.
    const float z0 = -s.half + 0.05f, z1 = -0.4f, top = 1.32f, wall = 0.07f;
    for (float x : {-kBodyHalf + wall * 0.5f, kBodyHalf - wall * 0.5f})
      b.box({x, (1.05f + top) * 0.5f, (z0 + z1) * 0.5f}, {wall, top - 1.05f, z1 - z0}, paint, Surface::Paint);
    b.box({0, (1.05f + top) * 0.5f, z0 + wall * 0.5f}, {2 * kBodyHalf, top - 1.05f, wall}, paint, Surface::Paint);
    b.box({0, 1.06f, (z0 + z1) * 0.5f}, {2 * kBodyHalf - 0.1f, 0.02f, z1 - z0}, kDarkMetal, Surface::Metal);
  }
  // Lamps, bumpers, grille and mirrors.
  const float front = s.body[2].x, rear = -s.half;
  for (float x : {-0.62f, 0.62f}) {
    b.box({x, 0.68f, front - 0.02f}, {0.42f, 0.16f, 0.06f}, kLensClear, Surface::Lamp);
    b.box({x * 1.1f, 0.75f, rear - 0.01f}, {0.34f, 0.18f, 0.05f}, kLensRed, Surface::Lamp);
  }
  b.box({0, 0.6f, front - 0.02f}, {0.7f, 0.16f, 0.05f}, kPlastic, Surface::Plain);
  b.box({0, 0.38f, front + 0.02f}, {2 * kBodyHalf + 0.02f, 0.18f, 0.12f}, kPlastic, Surface::Plain);
  b.box({0, 0.4f, rear - 0.03f}, {2 * kBodyHalf + 0.02f, 0.18f, 0.1f}, kPlastic, Surface::Plain);
  for (float x : {-1.0f, 1.0f})
    b.box({x * (kBodyHalf + 0.06f), sill + 0.12f, s.cabin[0].x - 0.15f}, {0.12f, 0.12f, 0.06f}, kPlastic,
          Surface::Plain);
  // Wheels, fixed: traffic is seen from afar and in passing.
  for (float x : {-kTrack, kTrack})
    for (float z : {-s.axle, s.axle}) {
      b.push({x, kWheelR, z});
      addWheel(b, {kWheelR, 0.24f, {0.72f, 0.74f, 0.76f, 1}, far ? 8 : 14, far});
      b.pop();
    }
  return b.build();
}

}  // namespace

render::SharedMesh carMesh(CarStyle style, Color paint) {
  render::ModelMesh near = carBody(style, paint, false);
  near.far = std::make_shared<const render::ModelMesh>(carBody(style, paint, true));
  near.farDistance = kCarFarDistance;
  return std::make_shared<const render::ModelMesh>(std::move(near));
}

Color carPaint(int n) {
  static constexpr Color kPaints[] = {
      {0.82f, 0.12f, 0.1f, 1},  {0.12f, 0.32f, 0.7f, 1},  {0.92f, 0.92f, 0.9f, 1}, {0.12f, 0.12f, 0.13f, 1},
      {0.95f, 0.72f, 0.12f, 1}, {0.2f, 0.52f, 0.3f, 1},   {0.62f, 0.64f, 0.66f, 1}, {0.45f, 0.2f, 0.5f, 1},
      {0.1f, 0.6f, 0.7f, 1},    {0.7f, 0.36f, 0.16f, 1},
  };
  constexpr int kCount = static_cast<int>(sizeof kPaints / sizeof kPaints[0]);
  return kPaints[((n % kCount) + kCount) % kCount];
}

}  // namespace models
