// The long-lived ad manager object: AdsManager and its SDK event handler on one root, with
// the UI the ad manager drives beneath it (banner and medium-rectangle backdrops, the
// loading-ad splash, the no-internet dialog). The start-up scene builds it and the object
// template "Adsmanager" makes the same object for a scene opened without it.
#pragma once

#include "monetisation/ad_settings.h"

namespace engine {
class Engine;
class GameObject;
class Scene;
}  // namespace engine

namespace monetisation {

inline constexpr const char* kAdsManagerTemplate = "Adsmanager";

// Builds the object as a root of `scene` with the settings applied.
engine::GameObject* createAdsManagerObject(engine::Scene& scene, const AdSettings& settings);

// Registers the template "Adsmanager"; it reads the settings file each time it is used.
void registerAdsManagerTemplate(engine::Engine& engine);

}  // namespace monetisation
