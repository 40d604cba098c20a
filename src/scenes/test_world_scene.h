// TestWorld: a flat test ground with a few boxes, a slope, one trigger and a drivable
// tanker with its following camera, mini-map and on-screen controls (with keyboard
// shortcuts), for trying driving, cameras and sound by hand or in a scenario.
#pragma once

#if defined(HW_HAS_CAR_CONTROLLER) && defined(HW_HAS_VEHICLE_PHYSICS) && defined(HW_HAS_MINIMAP) && \
    defined(HW_HAS_PHYSICS) && defined(HW_HAS_RENDER) && defined(HW_HAS_AUDIO) && defined(HW_HAS_LEVEL)
#define HW_HAS_TEST_WORLD 1
#endif

namespace engine {
class Scene;
}

namespace scenes {

// Present when the physics, drawing, sound and vehicle modules are in the build
// (HW_HAS_TEST_WORLD).
void buildTestWorldScene(engine::Scene& scene);

}  // namespace scenes
