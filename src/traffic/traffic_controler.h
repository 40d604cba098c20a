// TrafficControler: keeps an AI car frozen (body kinematic, its four AI-car components off)
// unless the player's vehicle is inside the car's trigger volume, so only cars near the
// player drive. The car runs as the scene set it for its first 2 s, then "ActiveNow"
// freezes it, even with the player inside; it wakes on the next entry.
#pragma once

#include "platform/engine/component.h"
#include "traffic/traffic_support.h"

namespace traffic {

class TrafficControler : public engine::Component {
  HW_COMPONENT(TrafficControler)
 public:
  static constexpr float kActiveFor = 2;  // s of scaled time before the first freeze

  void ActiveNow();
  void SetValues(bool isActive);

  void start() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;

 private:
  engine::Ref<engine::GameObject> instance = nullptr;  // the car's own object
  PlayerContacts players_;
  LogOnce missing_;
};

}  // namespace traffic
