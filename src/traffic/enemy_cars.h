// EnemyCars: a car that catches fire once the player's vehicle has come into its trigger
// volume EnemyHealth times; every later contact shows the fire again.
#pragma once

#include "platform/engine/component.h"
#include "traffic/traffic_support.h"

namespace traffic {

class EnemyCars : public engine::Component {
  HW_COMPONENT(EnemyCars)
 public:
  static constexpr const char* kFireChild = "Fire";

  int EnemyHealth = 5;  // contacts left before the fire shows

  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;

 private:
  PlayerContacts players_;
  LogOnce missing_;
};

}  // namespace traffic
