/*
 * Moves a passenger with one endless coroutine: each pass turns it to the drop-off point, plays
 * the clip and takes one bounded step.
 */
#include "missions/passenger_drop_movement.h"

#include "level/level_manager.h"
#include "missions/walking.h"

namespace missions {

void PassengerDropMovement::describe(engine::Describer<PassengerDropMovement>&) {}
HW_REGISTER(PassengerDropMovement)

void PassengerDropMovement::start() { startRoutine(walkOut()); }

engine::Routine PassengerDropMovement::walkOut() {
  co_await engine::seconds(kStepWait);
  for (;;) {
    // Looked up on every pass, so a parking place set or changed later is followed without a
    // restart.
    engine::GameObject* place = level::LevelManager::lastparking;
    engine::GameObject* point = place ? place->child(kDropOffChild) : nullptr;
    if (point) {
      const engine::Vec3 target = point->transform().position();
      transform().lookAt(target);  // at the point itself the facing is kept
      playWalkClip(gameObject());
      transform().setPosition(stepTowards(transform().position(), target, kWalkStep));
    } else {
      missing_.report(gameObject(), place ? "child 2 (drop-off point) of the final parking place"
                                          : "a final parking place");
    }
    // Waits on both branches; without it a missing point would keep the loop from ever yielding.
    co_await engine::seconds(kStepWait);
  }
}

}  // namespace missions
