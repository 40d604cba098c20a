// Constants: the level's run-time flags, shared by every object of the level through
// class-level fields. Its component clears them all when it starts, so it must be made
// before the level set-up in each level scene (its start then runs first and the set-up's
// tankFill survives).
#pragma once

#include "platform/engine/component.h"

namespace gamestate {

class Constants : public engine::Component {
  HW_COMPONENT(Constants)
 public:
  void start() override { reset(); }
  // All nine flags back to false.
  static void reset();

  static bool LevelOver;           // the level is complete, failed or out of time
  static bool tankFill;            // filling level (true) or delivery level (false)
  static bool starttime;           // a control choice was made: the countdown may run
  static bool tiltcontrol;         // steering by tilt
  static bool steercontrol;        // steering by the on-screen wheel
  static bool gameOver;            // kept for the level's data model; only ever reset
  static bool collectAllCoins;     // kept for the level's data model; only ever reset
  static bool CompleteBeforeTime;  // kept for the level's data model; only ever reset
  static bool vehicleparked;       // kept for the level's data model; only ever reset
};

}  // namespace gamestate
