/*
 * Registers two component types with empty descriptions, since they have no fields to expose.
 */
#include "traffic/traffic_placeholders.h"

namespace traffic {

void TraficCarManager::describe(engine::Describer<TraficCarManager>&) {}
HW_REGISTER(TraficCarManager)

void TrafficCars::describe(engine::Describer<TrafficCars>&) {}
HW_REGISTER(TrafficCars)

}  // namespace traffic
