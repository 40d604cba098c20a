/*
 * Runs an endless routine that hides one chevron at a time.
 */
#include "missions/parking_anim_script.h"

namespace missions {

namespace {
// The gap runs forth and back; the closing 1 leads into 0 again without a jump.
constexpr int kHiddenPerStep[] = {0, 1, 2, 1};
}

void ParkingAnimScript::describe(engine::Describer<ParkingAnimScript>&) {}
HW_REGISTER(ParkingAnimScript)

void ParkingAnimScript::start() { startRoutine(blink()); }

void ParkingAnimScript::showAllBut(int hidden) {
  // Children from kParts on, the slot triggers, stay untouched.
  for (int i = 0; i < kParts; ++i)
    if (engine::GameObject* part = gameObject().child(i)) part->setActive(i != hidden);
}

engine::Routine ParkingAnimScript::blink() {
  for (;;) {
    for (int hidden : kHiddenPerStep) {
      showAllBut(hidden);
      co_await engine::seconds(kStepSeconds);
    }
  }
}

}  // namespace missions
