#include "missions/passenger_count.h"

#include <algorithm>

#include "level/level_manager.h"
#include "missions/check_parking.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace missions {

void PassengerCount::describe(engine::Describer<PassengerCount>& d) {
  d.field("panel", &PassengerCount::panel).field("text", &PassengerCount::text);
}
HW_REGISTER(PassengerCount)

std::string PassengerCount::format(int boarded, int target) {
  return "Passengers " + std::to_string(boarded) + " / " + std::to_string(target);
}

void PassengerCount::lateUpdate() {
  const int target = level::LevelManager::passenger;
  const bool shown = target > 0;
  if (panel && panel->activeSelf() != shown) panel->setActive(shown);
  // More may board than the target asks for (a stop sends all three); the count says so.
  if (shown && text) text->text = format(std::max(checkparking::passengerloadcount, 0), target);
}

}  // namespace missions
