#include "game-state/constants.h"

namespace gamestate {

// Defined here, not inline in the header, so that any use of a flag links this file and
// with it the describe table the scenario runner reads.
bool Constants::LevelOver = false;
bool Constants::tankFill = false;
bool Constants::starttime = false;
bool Constants::tiltcontrol = false;
bool Constants::steercontrol = false;
bool Constants::gameOver = false;
bool Constants::collectAllCoins = false;
bool Constants::CompleteBeforeTime = false;
bool Constants::vehicleparked = false;

namespace {
bool* const kFlags[] = {&Constants::LevelOver,       &Constants::tankFill,
                        &Constants::starttime,       &Constants::tiltcontrol,
                        &Constants::steercontrol,    &Constants::gameOver,
                        &Constants::collectAllCoins, &Constants::CompleteBeforeTime,
                        &Constants::vehicleparked};
}  // namespace

void Constants::reset() {
  for (bool* flag : kFlags) *flag = false;
}

void Constants::describe(engine::Describer<Constants>& d) {
  d.staticField("LevelOver", &LevelOver)
      .staticField("tankFill", &tankFill)
      .staticField("starttime", &starttime)
      .staticField("tiltcontrol", &tiltcontrol)
      .staticField("steercontrol", &steercontrol)
      .staticField("gameOver", &gameOver)
      .staticField("collectAllCoins", &collectAllCoins)
      .staticField("CompleteBeforeTime", &CompleteBeforeTime)
      .staticField("vehicleparked", &vehicleparked);
}

HW_REGISTER(Constants)

}  // namespace gamestate
