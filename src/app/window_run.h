// Runs the engine in a window until the player quits (or for --frames N, then --screenshot).
#pragma once

#include "app/options.h"

namespace engine {
class Engine;
}  // namespace engine

namespace app {

// Returns the process exit status.
int runWindow(engine::Engine& engine, const Options& options);

}  // namespace app
