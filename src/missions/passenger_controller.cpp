/*
 * Drives one passenger through a chain of animator flags and path-mover calls. onEnable ties
 * MoveNow to the door event; opening starts the mover, and SitNow later stops it, counts the
 * passenger and records the waypoint from which walkNow works out the way back. Closing goes
 * through a delayed walkNow, which sets exitedPerson; that flag separates the way in from the way
 * out.
 */
#include "missions/passenger_controller.h"

#include "level/game_control.h"
#include "missions/bus_working.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/packages/waypoints/path_mover.h"

namespace missions {

void PassengerController::describe(engine::Describer<PassengerController>& d) {
  using Self = PassengerController;
  d.field("idle", &Self::idle)
      .field("walk", &Self::walk)
      .field("sitdown", &Self::sitdown)
      .field("standup", &Self::standup)
      .field("animator", &Self::animator)
      .field("ActiveNow", &Self::ActiveNow)
      .field("exitedPerson", &Self::exitedPerson)
      .field("lastindex", &Self::lastindex)
      .field("sitAlready", &Self::sitAlready)
      .field("thisInstance", &Self::thisInstance)
      .operation("MoveNow", &Self::MoveNow)
      .operation("walkNow", &Self::walkNow)
      .operation("SitNow", &Self::SitNow)
      .operation("StopAndTurnArround", &Self::StopAndTurnArround);
}
HW_REGISTER(PassengerController)

waypoints::PathMover* PassengerController::mover() const { return getComponent<waypoints::PathMover>(); }

void PassengerController::onEnable() {
  // The handler captures this, so the token has to be given back before the component is gone.
  doorToken_ = level::GameControl::door.subscribe([this](bool temp) { MoveNow(temp); });
}

PassengerController::~PassengerController() {
  // onDisable leaves the token at 0, so a handler already removed is not removed again here.
  if (doorToken_) level::GameControl::door.unsubscribe(doorToken_);
}

void PassengerController::onDisable() {
  level::GameControl::door.unsubscribe(doorToken_);
  doorToken_ = 0;
}

void PassengerController::start() {
  if (auto* m = mover()) m->Stop();
  animator = getComponent<animation::Animator>();
  setPose("isidle", idle);
  setPose("iswalk", walk);
  setPose("issit", sitdown);
  setPose("isstand", standup);
  thisInstance = &gameObject();
}

void PassengerController::setPose(const char* parameter, bool value) {
  if (animator) animator->setBool(parameter, value);
}

void PassengerController::MoveNow(bool temp) {
  if (!ActiveNow) return;
  if (temp) {
    setPose("iswalk", true);
    setPose("isidle", false);
    if (auto* m = mover()) m->StartMove();
    return;
  }
  setPose("iswalk", false);
  setPose("issit", false);
  setPose("isstand", true);
  // The delayed call names walkNow as text, matching the operation listed in describe, so a rename
  // has to change both.
  invoke("walkNow", kStandUpSeconds);
}

void PassengerController::walkNow() {
  if (auto* m = mover()) {
    // SitNow switched the mover off, so it has to be on again before StartMove. A passenger that
    // sat down at waypoint 5 starts back at 4.
    m->setEnabled(true);
    // Never sat (lastindex 0): there is no waypoint before the seat, so from where it is.
    m->startPoint = lastindex > 0 ? lastindex - 1 : m->currentWaypoint();
    m->reverse = true;
  }
  setPose("issit", false);
  setPose("iswalk", true);
  setPose("isstand", false);
  exitedPerson = true;
  if (auto* m = mover()) m->StartMove();
}

void PassengerController::SitNow() {
  // A repeated call must not count the passenger twice or overwrite lastindex.
  if (sitAlready) return;
  sitAlready = true;
  auto* m = mover();
  lastindex = m ? m->currentWaypoint() : 0;
  transform().setLocalRotation(engine::Quat::identity());
  setPose("issit", true);
  BusWorking::passengerSittingCount += 1;
  if (m) {
    m->Stop();
    m->setEnabled(false);
  }
}

void PassengerController::StopAndTurnArround() {
  // Ignored until walkNow has run, so a call on the way in leaves the walking pose alone.
  if (!exitedPerson) return;
  setPose("iswalk", false);
  setPose("isidle", true);
  setPose("isstand", false);
  transform().setLocalRotation(engine::Quat::euler(0, kTurnedYaw, 0));
  turned_ = true;
}

}  // namespace missions
