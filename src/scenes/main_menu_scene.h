// Scene 1, the main menu: Play, the settings panel, the exit dialog, the link buttons and the
// hidden ad test panel (five quick taps on the title open it).
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

void buildMainMenuScene(engine::Scene& scene);
// --ad-test: the next main menu built opens with the ad test panel shown (once).
void openAdTestPanelNextTime();

}  // namespace scenes
