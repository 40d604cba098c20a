// The engine systems the game runs with (physics, sound, ads, …), installed once at start-up,
// before the first scene loads, the same way in the window and headless.
#pragma once

#include "app/options.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// Adds every system of the game to the engine. Each subsystem adds its own line in
// systems.cpp.
void installSystems(engine::Engine& engine, const Options& options);

}  // namespace app
