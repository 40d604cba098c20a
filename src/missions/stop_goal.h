// StopGoal: on a stop level, points the way (the map target and the HUD arrow) at the next
// stop the truck has not counted yet, in the level's stop order, and once the passenger
// target is reached and the final parking place shows, at that place. A counted stop is one
// whose markers the pick-up has hidden. Between the last count and the final place showing
// (the passengers still boarding) the target stays where it was.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace minimap {
class MapTarget;
}

namespace missions {

class StopGoal : public engine::Component {
  HW_COMPONENT(StopGoal)
 public:
  minimap::MapTarget* goal = nullptr;
  std::vector<engine::Ref<engine::GameObject>> stops;  // the level's stops, in order (one may be destroyed)

  void start() override;
  void lateUpdate() override;

  // Where the player has to go now; null: no change (all stops counted, the final place hidden).
  engine::GameObject* current() const;

 private:
  void refresh();

  engine::Ref<engine::GameObject> set_ = nullptr;  // what this component set last
};

}  // namespace missions
