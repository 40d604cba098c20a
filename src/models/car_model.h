// The traffic cars' models: four body styles (hatchback, saloon, van, pick-up), each with
// its windows, lamps, bumpers, mirrors and wheels, in any paint. Car space as the trucks':
// x right, y up from the road, z forward; every style fits the cars' 2 x 4.4 m box.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

enum class CarStyle { Hatchback, Saloon, Van, Pickup };
inline constexpr int kCarStyleCount = 4;
inline constexpr float kCarHalfLength = 2.3f, kCarHalfWidth = 1.0f, kCarTop = 2.05f;

// The body's Paint pieces in `paint`; white ones take a renderer's colour as their paint.
// Its far look has plain eight-sided wheels.
render::SharedMesh carMesh(CarStyle style, engine::Color paint);

// The palette the traffic is painted from, picked by a car's number.
engine::Color carPaint(int n);

}  // namespace models
