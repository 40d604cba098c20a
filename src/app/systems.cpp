#include "app/systems.h"

#include "platform/engine/engine.h"
#ifdef HW_HAS_PHYSICS
#include "platform/physics/physics_system.h"
#endif
#ifdef HW_HAS_AUDIO
#include "platform/audio/audio_system.h"
#endif
#ifdef HW_HAS_ADS_SDK
#include "platform/packages/ads-sdk/ads_sdk.h"
#endif
#ifdef HW_HAS_ANALYTICS_SDK
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#endif
#ifdef HW_HAS_NET
#include "platform/packages/net/net_probe.h"
#endif

namespace app {

// One line per system, in the order the engine should drive them (physics before sound,
// sound before ads), e.g.:
//   engine.addSystem(std::make_unique<physics::PhysicsSystem>(engine));
void installSystems(engine::Engine& engine, const Options& options) {
#ifdef HW_HAS_PHYSICS
  physics::install(engine);
#endif
#ifdef HW_HAS_AUDIO
  audio::installAudio(engine, options.runsHeadless());  // headless: the null device, never a real one
#endif
#ifdef HW_HAS_ADS_SDK
  ads::install(engine, options.runsHeadless() ? ads::Settings::headless() : ads::Settings::window());
#endif
#ifdef HW_HAS_ANALYTICS_SDK
  analytics::install(engine, analytics::Settings::forRun(options.dataDir, options.runsHeadless()));
#endif
#ifdef HW_HAS_NET
  net::install(engine);
#endif
  (void)engine;
  (void)options;
}

}  // namespace app
