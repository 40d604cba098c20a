// What every front-end screen has besides its own widgets (which come from platform/ui's
// kit): the screen canvas with its background, the loading panel, the scene's sound
// manager and the frame-rate corner.
#pragma once

#include <string>

#include "platform/engine/math.h"
#include "platform/ui/palette.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace gamestate {
class SoundManager;
}  // namespace gamestate

namespace frontend {

namespace widgets {

// A root object with a canvas that keeps the design width, and a full-screen background.
engine::GameObject* screenCanvas(engine::Scene& scene, std::string name,
                                 engine::Color background = ui::palette::background);

// A hidden full-screen "Loading..." panel.
engine::GameObject* loadingPanel(engine::GameObject* canvas);

// The scene's sound manager: music on source 1, effects with the button click on source 2.
gamestate::SoundManager* soundManager(engine::Scene& scene);

// The frame-rate text, pinned `at` from the canvas's top-left corner (F3 hides and shows it
// on every screen; the choice is kept).
void frameRateCorner(engine::GameObject* canvas, engine::Vec2 at = {16, -2});

}  // namespace widgets
}  // namespace frontend
