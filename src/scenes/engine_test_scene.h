// The engine test scene (build index 7): a canvas with buttons, a text, a fill bar and a
// hidden panel, driven by one EngineTestProbe. Scenarios use it to exercise the runner.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

void buildEngineTestScene(engine::Scene& scene);

}  // namespace scenes
