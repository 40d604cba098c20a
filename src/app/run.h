// What the binary does once its options are parsed: sets up the engine (seed, preference
// store, services, systems, build list) and runs a scenario, a scene dump, a headless
// session or the window.
#pragma once

#include <string>

#include "app/options.h"

namespace engine {
class BuildList;
}  // namespace engine

namespace app {

// Returns the process exit status.
int run(const Options& options);

// The build index --scene names (a number or a name), or the first scene of the list when
// it names none; -1 with a one-line message in error when it is not in the list.
int startSceneIndex(const engine::BuildList& list, const std::string& scene, std::string& error);

}  // namespace app
