#include "missions/stop_goal.h"

#include "level/level_manager.h"
#include "platform/engine/game_object.h"
#include "platform/packages/minimap/map_target.h"

namespace missions {

void StopGoal::describe(engine::Describer<StopGoal>& d) {
  d.field("goal", &StopGoal::goal).field("stops", &StopGoal::stops);
}
HW_REGISTER(StopGoal)

namespace {
// The pick-up hides both markers of the stop it counts; their slots go with them.
bool counted(const engine::GameObject& stop) {
  const engine::GameObject* marker = stop.child(0);
  return !marker || !marker->activeSelf();
}
}  // namespace

engine::GameObject* StopGoal::current() const {
  engine::GameObject* last = level::LevelManager::lastparking;
  if (last && !last->destroyed() && last->activeInHierarchy()) return last;
  for (const engine::Ref<engine::GameObject>& ref : stops)
    if (engine::GameObject* stop = ref.get(); stop && !stop->destroyed() && !counted(*stop)) return stop;
  return nullptr;
}

void StopGoal::start() { refresh(); }

void StopGoal::lateUpdate() { refresh(); }

void StopGoal::refresh() {
  engine::GameObject* now = current();
  // Only on a change: whatever else sets the target meanwhile keeps it until the next one.
  if (!goal || !now || now == set_) return;
  goal->SetTarget(now);
  set_ = now;
}

}  // namespace missions
