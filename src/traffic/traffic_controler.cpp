/*
 * Freezes and wakes an AI car by switching its rigid body and driving components together. start()
 * schedules the first freeze; from then on the trigger callbacks pass the player's colliders
 * through players_ and call SetValues when it reports a change.
 */
#include "traffic/traffic_controler.h"

#include "platform/packages/ai-cars/ai_car_controller.h"
#include "platform/packages/ai-cars/ai_driver.h"
#include "platform/packages/ai-cars/self_righting.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace traffic {

// start() names ActiveNow by the same string that is registered here, so a rename has to change
// both.
void TrafficControler::describe(engine::Describer<TrafficControler>& d) {
  using Self = TrafficControler;
  d.field("instance", &Self::instance)
      .operation("ActiveNow", &Self::ActiveNow)
      .operation("SetValues", &Self::SetValues);
}
HW_REGISTER(TrafficControler)

void TrafficControler::start() {
  instance = &gameObject();
  invoke("ActiveNow", kActiveFor);
}

void TrafficControler::ActiveNow() { SetValues(false); }

// Kinematic is the opposite of active: a frozen car's body no longer answers to forces. A missing
// part is logged and the remaining ones are still switched.
void TrafficControler::SetValues(bool isActive) {
  engine::GameObject& car = gameObject();
  auto* body = car.getComponent<physics::Rigidbody>();
  engine::Component* parts[] = {car.getComponent<aicars::AiCarController>(), car.getComponent<aicars::AiDriver>(),
                                car.getComponent<aicars::WaypointProgressTracker>(),
                                car.getComponent<aicars::SelfRighting>()};
  if (body)
    body->isKinematic = !isActive;
  else
    missing_("TrafficControler on " + car.name() + ": no rigid body");
  for (engine::Component* c : parts) {
    if (c)
      c->setEnabled(isActive);
    else
      missing_("TrafficControler on " + car.name() + ": an AI-car component is missing");
  }
}

void TrafficControler::onTriggerEnter(physics::Collider& other) {
  // isPlayer is tested first, so other colliders never reach the contact record.
  if (PlayerContacts::isPlayer(other) && players_.enter(other)) SetValues(true);
}

void TrafficControler::onTriggerExit(physics::Collider& other) {
  if (PlayerContacts::isPlayer(other) && players_.exit(other)) SetValues(false);
}

}  // namespace traffic
