// MapTarget: the place the player has to reach now (the refinery's bay, a pump, a stop), for
// everything that shows the way: a marker over it that both maps see, and a pointer on the
// corner map's rim, towards it, while it lies beyond the corner map's view. The HUD's arrow
// reads `target` too. Whoever decides the goal sets it (the level at its start, the missions
// at each stop); with none nothing is shown.
#pragma once

#include "platform/engine/component.h"

namespace minimap {

class MiniMap;

class MapTarget : public engine::Component {
  HW_COMPONENT(MapTarget)
 public:
  engine::Ref<engine::GameObject> target = nullptr;  // the place to go; null: none
  MiniMap* miniMap = nullptr;                 // the corner map (it follows the player)
  engine::GameObject* marker = nullptr;       // kept over the target
  engine::GameObject* edgePointer = nullptr;  // on the corner map's rim, turned towards the target
  float markerHeight = 60;  // m above the target: over the player's own marker, out of the driving view
  float rimFraction = 0.8f;  // of the corner map's half size, where the rim pointer sits

  void SetTarget(engine::GameObject* t) { target = t; }
  void lateUpdate() override;

  // Where the player is (what the corner map follows), and whether there is one.
  engine::GameObject* player() const;
  // Metres along the ground from `from` to the target; 0 without a target.
  float groundDistance(engine::Vec3 from) const;
};

}  // namespace minimap
