// A small yard drawn by the screenshot test and the frame benchmark: ground, a road,
// crates, a tower whose shadow falls on open ground, a tanker truck built from boxes and
// cylinders, a sun, a driving camera, a corner map camera and a HUD canvas.
#pragma once

#include "platform/engine/math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace render {

void buildTestYard(engine::Scene& scene);

// Ground points the checks look at: one inside the tower's shadow, one in open sun.
struct YardProbes {
  engine::Vec3 shadowed;
  engine::Vec3 sunlit;
};
YardProbes testYardProbes();

}  // namespace render
