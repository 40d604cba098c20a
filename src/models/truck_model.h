// The tanker trucks' models, each catalogue truck its own: a cab of one of three shapes
// (with windscreen, grille, bumper, lamps and mirrors), the chassis, the tank with its end
// caps, bands, ladder, catwalk and hose box, and the lamp sets that glow when lit. Wheels
// are meshes of their own, turned and steered on the wheel objects. Truck space: x right,
// y up from the road, z forward; the body spans z from -kTruckHalfLength to
// kTruckHalfLength, as the physics box does.
#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

enum class CabStyle { Cabover, Sleeper, Bonnet };

struct TruckLook {
  CabStyle cab = CabStyle::Cabover;
  int axles = 3;               // 3, or 4 with a second steering axle
  float tankLength = 5.6f;     // m, end to end of the end caps
  float tankDiameter = 2.1f;   // m
  engine::Color paint{0.85f, 0.22f, 0.16f, 1};
  bool chrome = false;         // polished tank and trim
};

inline constexpr float kTruckHalfLength = 4.7f;  // m
inline constexpr float kTruckHalfWidth = 1.25f;  // m, body without mirrors
inline constexpr float kMirrorReach = 1.5f;      // m from the middle to a mirror's outer edge
inline constexpr float kTruckTopLimit = 3.8f;    // m, no truck is taller
inline constexpr float kTruckWheelRadius = 0.52f;
inline constexpr float kTruckTrackHalf = 1.05f;  // m, middle to wheel centre
inline constexpr float kTruckAxles[] = {3.1f, -1.7f, -3.0f};  // the physics axles, front first
inline constexpr float kSecondSteerAxle = 1.85f;              // m, the fourth axle's place

// Longest tank that fits between a cab of this shape and the rear lamps.
float tankRoom(CabStyle cab);
inline constexpr float kTankMinLength = 4.0f, kTankMinDiameter = 1.6f, kTankMaxDiameter = 2.4f;

struct TruckModel {
  render::SharedMesh body;  // cab, chassis, tank: everything that does not move
  render::SharedMesh frontWheel, rearWheel;
  // Lamp sets drawn glowing while they are lit, each at its place in truck space.
  render::SharedMesh brakeLamps, reverseLamps, leftIndicators, rightIndicators;
  std::vector<float> axles;        // z of each axle, front first (the fourth after the physics three)
  engine::Vec3 fillPoint;          // the manhole a filling nozzle reaches, on the tank's top
  engine::Vec3 hoseBox;            // the hose box's outer face on the left
  engine::Vec3 boundsMin, boundsMax;  // body and wheels
};

TruckModel buildTruckModel(const TruckLook& look);

}  // namespace models
