// The game's own content (the city, the truck catalogue) was refused: the scene that needed
// it says why in one line and quits the game, which then ends with a failure status
// instead of playing on broken data.
#pragma once

#include <string_view>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace gamestate {

inline constexpr int kRefusedContentStatus = 1;

// Logs `why`, asks the application to quit and sets the failure status of the engine.
void refuseToStart(engine::Scene& scene, std::string_view why);

// The exit status the game asks of the application running this engine:
// kRefusedContentStatus once a scene could not start on refused content, otherwise 0.
int contentExitStatus(engine::Engine& engine);

}  // namespace gamestate
