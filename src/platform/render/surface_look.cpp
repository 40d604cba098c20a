#include "platform/render/surface_look.h"

namespace render {

namespace {
// By Surface, in its order.
constexpr SurfaceLook kLooks[kSurfaceCount] = {
    {0, {1, 1}, 0.05f, 16, 0},         // Plain
    {1, {8, 8}, 0.04f, 8, 0},          // Asphalt
    {2, {1, 12}, 0.05f, 10, 0},        // Road: whole width across, 12 m along
    {3, {2, 0.5f}, 0.04f, 16, 0},      // Kerb
    {4, {3, 3}, 0.03f, 16, 0},         // Pavement
    {5, {6, 6}, 0, 1, 0},              // Grass
    {6, {16, 16}, 0.9f, 90, 0.45f},    // Water
    {7, {12, 12.8f}, 0.08f, 40, 0},    // Facade: four 3 m bays by four 3.2 m storeys
    {8, {6, 6}, 0.02f, 8, 0},          // Roof
    {9, {4, 4}, 0.03f, 16, 0},         // Concrete
    {10, {2, 2}, 0.5f, 48, 0.12f},     // Metal
    {0, {1, 1}, 0.9f, 120, 0.5f},      // Glass
    {0, {1, 1}, 0.6f, 64, 0.14f},      // Paint
    {0, {1, 1}, 0.02f, 8, 0},          // Rubber
    {11, {3, 3}, 0, 1, 0},             // Foliage
    {12, {1, 2}, 0, 1, 0},             // Bark
    {0, {1, 1}, 0, 1, 0},              // Lamp
    {0, {1, 1}, 0.08f, 12, 0},         // Snow
};
}  // namespace

const SurfaceLook& surfaceLook(Surface s) {
  int i = static_cast<int>(s);
  return kLooks[i >= 0 && i < kSurfaceCount ? i : 0];
}

}  // namespace render
