// Scene 2, the mode selection: career or free mode, then Play; Back to the main menu.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

void buildModeSelectionScene(engine::Scene& scene);

}  // namespace scenes
