// Scene 0, "Startup": the long-lived ad manager (with its SDK event handler and the ad UI),
// the analytics manager, and the splash with its progress bar shown until the ad manager
// moves on to the main menu.
#pragma once

#include "monetisation/ad_settings.h"

namespace engine {
class Scene;
}  // namespace engine

namespace scenes {

// Reads the ad settings file ($XDG_CONFIG_HOME/haulwise/ads.json) and builds the scene.
void buildStartupScene(engine::Scene& scene);
// The same with settings already at hand (tests).
void buildStartupSceneWith(engine::Scene& scene, const monetisation::AdSettings& settings);

}  // namespace scenes
