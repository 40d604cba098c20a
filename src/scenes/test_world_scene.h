// TestWorld: a flat test ground with a few boxes, a slope, one trigger and a drivable
// tanker with its following camera, mini-map and on-screen controls (with keyboard
// shortcuts), for trying driving, cameras and sound by hand or in a scenario.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

void buildTestWorldScene(engine::Scene& scene);

}  // namespace scenes
