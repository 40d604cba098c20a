/*
 * Takes one health for each player contact that players_ accepts and activates the fire child at
 * zero; exits are passed on to keep players_ current.
 */
#include "traffic/enemy_cars.h"

#include "platform/physics/collider.h"

namespace traffic {

void EnemyCars::describe(engine::Describer<EnemyCars>& d) { d.field("EnemyHealth", &EnemyCars::EnemyHealth); }
HW_REGISTER(EnemyCars)

void EnemyCars::onTriggerEnter(physics::Collider& other) {
  if (!PlayerContacts::isPlayer(other) || !players_.enter(other)) return;
  EnemyHealth -= 1;
  // Starting from 5, the fifth contact reaches 0 and goes on.
  if (EnemyHealth > 0) return;
  if (engine::GameObject* fire = gameObject().findChild(kFireChild))
    fire->setActive(true);
  else
    missing_("EnemyCars on " + gameObject().name() + ": no \"Fire\" child");
}

void EnemyCars::onTriggerExit(physics::Collider& other) {
  if (PlayerContacts::isPlayer(other)) players_.exit(other);
}

}  // namespace traffic
