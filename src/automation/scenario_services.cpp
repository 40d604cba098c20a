/*
 * Adds the engine's unscaled elapsed seconds to the stored clock, so changing the time scale
 * leaves now() unaffected.
 */
#include "automation/scenario_services.h"

#include "platform/engine/engine.h"

namespace automation {

std::chrono::system_clock::time_point ScenarioServices::now() const {
  auto elapsed = std::chrono::duration<double>(engine_.time().unscaledTime);
  return clock + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

}  // namespace automation
