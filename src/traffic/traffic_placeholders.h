// TraficCarManager and TrafficCars: components the city's traffic objects carry without
// behaviour or members; nothing refers to them.
#pragma once

#include "platform/engine/component.h"

namespace traffic {

class TraficCarManager : public engine::Component {
  HW_COMPONENT(TraficCarManager)
};

class TrafficCars : public engine::Component {
  HW_COMPONENT(TrafficCars)
};

}  // namespace traffic
