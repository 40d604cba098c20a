/*
 * Passes one level's target and final place to the rest of the game through LevelManager's
 * statics, which hold a single level's values at a time.
 */
#include "missions/mission_setup.h"

#include "level/level_manager.h"
#include "missions/text_typing.h"

namespace missions {

void MissionSetup::describe(engine::Describer<MissionSetup>& d) {
  using Self = MissionSetup;
  d.field("passengerTarget", &Self::passengerTarget)
      .field("finalParking", &Self::finalParking)
      .field("parkingbar", &Self::parkingbar)
      .field("typing", &Self::typing);
}
HW_REGISTER(MissionSetup)

std::string MissionSetup::taskText(int target) {
  return "Pick up " + std::to_string(target) + " passengers, then park at the drop-off";
}

void MissionSetup::awake() {
  level::LevelManager::passenger = passengerTarget;
  level::LevelManager::lastparking = finalParking;
  if (finalParking) finalParking->setActive(false);
  if (parkingbar) parkingbar->setActive(true);
  if (typing) typing->StartTyping(taskText(passengerTarget));
}

void MissionSetup::onDestroy() {
  // Clears the static only while it still names this bay; if another level's awake has replaced
  // it, that newer value stays.
  if (finalParking && level::LevelManager::lastparking == finalParking) level::LevelManager::lastparking = nullptr;
}

}  // namespace missions
