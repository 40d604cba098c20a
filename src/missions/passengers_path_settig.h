// PassengersPAthSettig: on a station, shows the passenger set that belongs to the vehicle
// number in use (child VehicleManager.vNo of the station's "passengers"); the other sets
// stay as the scene left them.
#pragma once

#include "missions/missing_once.h"
#include "platform/engine/component.h"

namespace missions {

class PassengersPAthSettig : public engine::Component {
  HW_COMPONENT(PassengersPAthSettig)
 public:
  void start() override;

 private:
  MissingOnce missing_;
};

}  // namespace missions
