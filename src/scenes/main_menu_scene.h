// Scene 1, the main menu: Play, the settings panel, the exit dialog and the link buttons.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

void buildMainMenuScene(engine::Scene& scene);

}  // namespace scenes
