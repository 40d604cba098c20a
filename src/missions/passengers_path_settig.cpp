/*
 * Activates one passenger set at start: it finds the child by name, takes from it the child at
 * index vNo, and reports whichever of the two lookups failed.
 */
#include "missions/passengers_path_settig.h"

#include <string>

#include "level/vehicle_manager.h"

namespace missions {

void PassengersPAthSettig::describe(engine::Describer<PassengersPAthSettig>&) {}
HW_REGISTER(PassengersPAthSettig)

void PassengersPAthSettig::start() {
  engine::GameObject* sets = gameObject().findChild("passengers");
  engine::GameObject* set = sets ? sets->child(level::VehicleManager::vNo) : nullptr;
  if (set)
    set->setActive(true);
  else
    missing_.report(gameObject(), sets ? "passenger set " + std::to_string(level::VehicleManager::vNo)
                                       : std::string("child \"passengers\""));
}

}  // namespace missions
