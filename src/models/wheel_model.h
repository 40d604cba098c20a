// A road wheel: tyre with shoulders, a steel rim with hand holes and wheel nuts, and the
// hub, centred on the origin with the axle along x, the same on both faces so that one mesh
// serves the wheels of either side. The holes and nuts show the wheel turning.
#pragma once

#include "platform/engine/math.h"
#include "platform/render/model_mesh.h"

namespace models {

struct WheelLook {
  float radius = 0.52f;  // m, to the tread
  float width = 0.42f;   // m across the tread
  engine::Color rim{0.78f, 0.8f, 0.82f, 1};
  int segments = 20;
  bool plain = false;  // tyre, rim and hub only: no holes or nuts (wheels seen from afar)
};

void addWheel(render::MeshBuilder& b, const WheelLook& look);
render::SharedMesh wheelMesh(const WheelLook& look);

}  // namespace models
