// Scene 3, the level selection: 15 level buttons under their lock overlays, the lock dialog,
// watch-a-video-to-unlock buttons, the no-video warning and Back.
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

inline constexpr int kLevelCount = 15;

void buildLevelSelectionScene(engine::Scene& scene);

}  // namespace scenes
