// The vehicle's brake and reverse lights: objects shown while the brake (or handbrake)
// is applied and while reverse is engaged. Either may be left unset.
#pragma once

#include "platform/engine/component.h"

namespace carcontroller {

class CarController;

class CarLights : public engine::Component {
  HW_COMPONENT(CarLights)
 public:
  engine::GameObject* brakeLights = nullptr;
  engine::GameObject* reverseLights = nullptr;
  CarController* car = nullptr;  // the CarController on this object when unset

  void start() override;
  void lateUpdate() override;
};

}  // namespace carcontroller
