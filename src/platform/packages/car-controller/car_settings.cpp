/*
 * Hands out the settings instance kept in the engine's shared state.
 */
#include "platform/packages/car-controller/car_settings.h"

#include "platform/engine/engine.h"

namespace carcontroller {

CarSettings& CarSettings::of(engine::Engine& engine) { return engine.state<CarSettings>(); }

}  // namespace carcontroller
