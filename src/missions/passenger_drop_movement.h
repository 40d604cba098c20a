// PassengerDropMovement: a passenger stepping out of the vehicle at the final parking place.
// Once its object is first active it walks, a step every 0.01 s of scaled time, to the
// drop-off point (child 2 of LevelManager.lastparking), facing it and playing the walk clip,
// and stays there facing it. Without a drop-off point it stands still.
#pragma once

#include "missions/missing_once.h"
#include "platform/engine/component.h"

namespace missions {

class PassengerDropMovement : public engine::Component {
  HW_COMPONENT(PassengerDropMovement)
 public:
  static constexpr float kStepWait = 0.01f;  // s of scaled time between two steps
  static constexpr int kDropOffChild = 2;

  void start() override;

 private:
  engine::Routine walkOut();
  MissingOnce missing_;
};

}  // namespace missions
