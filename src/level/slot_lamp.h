// SlotLamp: on a bay's slot trigger, lights that corner's mark while the player's truck
// touches the trigger, so a player sees which corner is still out. It hears the same
// contacts the truck's pick-up and station work count as the slot's flag.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace level {

class SlotLamp : public engine::Component {
  HW_COMPONENT(SlotLamp)
 public:
  engine::GameObject* mark = nullptr;  // the corner mark (bay_marks.h)

  bool lit() const { return !touching_.empty(); }

  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;
  void onDisable() override;

 private:
  void show();
  std::vector<const physics::Collider*> touching_;  // the truck's colliders in the slot
};

// FillBayLamps: the fill bay's four corner marks, lit once the truck has entered the
// bay's "pumpparking" trigger (which hides itself then: a pump works once per level).
class FillBayLamps : public engine::Component {
  HW_COMPONENT(FillBayLamps)
 public:
  engine::GameObject* trigger = nullptr;
  std::vector<engine::GameObject*> marks;

  void lateUpdate() override;
};

}  // namespace level
