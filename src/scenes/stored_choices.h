// What every scene that draws the world does: put the player's stored choices that no
// screen reads at the moment of use (the shadow preset) into effect, whichever of these
// scenes the game opens with (`--scene Level` as much as the menu).
#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

// A root object that applies them when the scene wakes; call it last in a builder.
void addStoredChoices(engine::Scene& scene);

}  // namespace scenes
