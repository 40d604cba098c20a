#include "app/systems.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#include "platform/packages/net/net_probe.h"
#include "platform/physics/physics_system.h"

namespace app {

// One line per system, each through its module's own install function, in the order the
// engine should drive them (physics before sound, sound before ads).
void installSystems(engine::Engine& engine, const Options& options) {
  physics::install(engine);
  audio::installAudio(engine, options.runsHeadless());  // headless: the null device, never a real one
  ads::install(engine, options.runsHeadless() ? ads::Settings::headless() : ads::Settings::window());
  analytics::install(engine, analytics::Settings::forRun(options.dataDir, options.runsHeadless()));
  net::install(engine);
}

}  // namespace app
