/*
 * Turns slot contacts into a bar fill, a pick-up hold or the level's ending. The trigger callbacks
 * set park1 to park4 and parkingobj; update() starts a fill when all four flags are set,
 * fillOrCount() advances it, and countParking() begins either a hold or, once passengerloaded is
 * set, the ending. holdOrRelease() runs last in each frame and acts on parksucces, which
 * countParking() sets and the parkaccessfalse() routine clears. Boardings arrive from
 * characterMovement through the static passengerloadcount.
 */
#include "missions/check_parking.h"

#include "level/camera_controller.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/level_manager.h"
#include "missions/character_movement.h"
#include "missions/parking_slots.h"
#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_camera.h"
#include "platform/packages/vehicle-physics/body_pause.h"
#include "platform/packages/vehicle-physics/vehicle_sound.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"

namespace missions {

using engine::GameObject;
using level::LevelManager;

bool checkparking::parksucces = false;
int checkparking::passengerloadcount = 0;

namespace {
constexpr const char* kTrafficTag = "trafic";
constexpr const char* kObstacleTag = "over";
constexpr const char* kOwnPassengers = "Passenger";
constexpr const char* kStopGroup = "passenger";

// A slot is a child of a marker and the marker a child of the place (see buildParkingPlace), so
// two steps up lead from the trigger to the place.
GameObject* grandparent(const GameObject& o) { return o.parent() ? o.parent()->parent() : nullptr; }
}  // namespace

void checkparking::describe(engine::Describer<checkparking>& d) {
  using Self = checkparking;
  d.field("park1", &Self::park1)
      .field("park2", &Self::park2)
      .field("park3", &Self::park3)
      .field("park4", &Self::park4)
      .field("traficspeed", &Self::traficspeed)
      .field("parkingbar", &Self::parkingbar)
      .field("controls", &Self::controls)
      .field("parkingcomplete", &Self::parkingcomplete)
      .field("parkingobj", &Self::parkingobj)
      .field("gamecond", &Self::gamecond)
      .field("passenger", &Self::passenger)
      .staticField("parksucces", &parksucces)
      .staticField("passengerloadcount", &passengerloadcount)
      .field("done", &Self::done)
      .field("campos", &Self::campos)
      .field("passengerloaded", &Self::passengerloaded)
      .field("done1", &Self::done1)
      .field("controllers", &Self::controllers)
      .field("count", &Self::count);
}
HW_REGISTER(checkparking)

void checkparking::start() {
  passengerloaded = false;
  // Both statics outlive the component, so without this reset a new truck would begin with the
  // boardings and the hold of the one before.
  passengerloadcount = 0;
  parksucces = false;
}

// ---- The parking update -------------------------------------------------------------------

void checkparking::update() {
  // done lets one contact start one fill. Without it the flags, which onTriggerStay keeps setting,
  // would start another fill right after a count. It is cleared when a slot is left and during a
  // hold.
  if (park1 && park2 && park3 && park4 && !done) {
    done = true;
    parkingcomplete = true;
  }
  if (parkingcomplete) fillOrCount();
  holdOrRelease();
}

void checkparking::fillOrCount() {
  // The bar's fill amount is the only timer of a parking, so without the image nothing is counted
  // and parkingcomplete simply stays set until a slot is left.
  if (!parkingbar || !parkingbar->getComponent<ui::Image>()) {
    missing_.report(gameObject(), "the parking bar's image");
    return;
  }
  // From 0 in steps of 0.05 the bar takes about twenty frames to fill; the count follows on the
  // frame after it is full.
  if (barFill() < 1) {
    setBarFill(barFill() + kFillStep);
    return;
  }
  countParking();
}

void checkparking::countParking() {
  parkingcomplete = false;
  // Contacts that go on set these flags again through onTriggerStay.
  park1 = park2 = park3 = park4 = false;
  setBarFill(0);
  if (passengerloaded) {
    // passengerloaded is set only in a holdOrRelease() call that leaves done1 false. The
    // holdOrRelease() that follows this one in the same frame therefore neither lifts the pause
    // nor stops the ending's routine.
    finalParking();
    return;
  }
  if (campos && campos->smooth) campos->smooth->SetTarget(&gameObject());
  // Only a count that starts a hold starts the sending afresh. A recount within the hold
  // (contacts going on) prolongs it; resetting there would send passenger 0 over and over
  // and keep the hold from ever ending.
  if (!parksucces) {
    stopAllRoutines();
    count = 0;
  }
  parksucces = true;
  done1 = true;
}

void checkparking::finalParking() {
  if (GameObject* out = gameObject().findChild(kOwnPassengers)) {
    for (const auto& p : out->children()) p->setActive(true);
  } else {
    missing_.report(gameObject(), "child \"Passenger\"");
  }
  setControlsShown(false);
  setBodyPaused(true);
  if (auto* sound = getComponent<vehiclephysics::VehicleSound>()) sound->setEnabled(false);
  if (controllers) controllers->BreakButtonPressed();
  if (campos) campos->RotateCam(&gameObject());
  startRoutine(gamecolpete());
}

void checkparking::holdOrRelease() {
  // Boardings made during a hold are compared with the target only after it ends, so the final
  // place never appears while the truck is held. A target of 0 is met on the first update.
  if (passengerloadcount >= LevelManager::passenger && !parksucces) {
    passengerloaded = true;
    if (LevelManager::lastparking) LevelManager::lastparking->setActive(true);
  }
  if (parksucces) {
    // A new routine starts on every held frame, and all of them share count. A second later they
    // resume one after another and move count from 0 to 1 to 2; the one that finds 2 starts the
    // release, so the hand-back comes after about 1 + 2 = 3 s.
    startRoutine(characterDelay());
    if (parkingobj) {
      // Children 0 and 1 are the place's two markers; buildParkingPlace adds them first.
      for (int i = 0; i < 2; ++i)
        if (GameObject* marker = parkingobj->child(i)) marker->setActive(false);
    }
    setControlsShown(false);
    setBodyPaused(true);
    if (controllers) controllers->BreakButtonPressed();
    done = false;
  } else if (done1) {
    // The hold's pick-up routines end with it: left running they would send the passengers
    // of whatever stop the truck touches next, onto a truck that is no longer held.
    stopAllRoutines();
    count = 0;
    done1 = false;
    setControlsShown(true);
    setBodyPaused(false);
    if (controllers) controllers->BreakButtonReleased();
  }
}

void checkparking::setBodyPaused(bool on) {
  if (auto* pause = getComponent<vehiclephysics::BodyPause>())
    pause->setPaused(on);
  else
    missing_.report(gameObject(), "the body-pause switch");
}

void checkparking::setControlsShown(bool on) {
  if (controls) controls->setActive(on);
}

float checkparking::barFill() const {
  auto* image = parkingbar ? parkingbar->getComponent<ui::Image>() : nullptr;
  return image ? image->fillAmount() : 0;
}

void checkparking::setBarFill(float v) {
  if (auto* image = parkingbar ? parkingbar->getComponent<ui::Image>() : nullptr) image->setFillAmount(v);
}

// ---- Slots --------------------------------------------------------------------------------

bool* checkparking::slotFlag(const GameObject& trigger) {
  // Index 0 selects park1 and index 3 park4; a negative index means the trigger is no slot.
  // Callers write through the returned pointer.
  bool* flags[] = {&park1, &park2, &park3, &park4};
  const int slot = slotIndex(trigger);
  return slot < 0 ? nullptr : flags[slot];
}

void checkparking::onTriggerStay(physics::Collider& other) {
  GameObject& trigger = other.gameObject();
  if (bool* flag = slotFlag(trigger)) {
    *flag = true;
    parkingobj = grandparent(trigger);
  }
}

void checkparking::onTriggerEnter(physics::Collider& other) {
  if (other.gameObject().compareTag(kTrafficTag)) trafficEntered(other.gameObject());
}

void checkparking::onTriggerExit(physics::Collider& other) {
  GameObject& trigger = other.gameObject();
  if (trigger.compareTag(kTrafficTag)) trafficLeft(trigger);
  if (bool* flag = slotFlag(trigger)) {
    *flag = false;
    // Leaving a single slot cancels the whole fill: a bar at 0.6 drops to 0, and a new fill starts
    // from nothing once all four flags are set again.
    done = false;
    parkingcomplete = false;
    setBarFill(0);
  }
}

void checkparking::onCollisionEnter(const physics::Collision& collision) {
  // The tag may sit on the collider's object or on the collision's, and either pointer may be
  // null.
  const bool obstacle = (collision.collider && collision.collider->gameObject().compareTag(kObstacleTag)) ||
                        (collision.gameObject && collision.gameObject->compareTag(kObstacleTag));
  if (obstacle && gamecond) gamecond->LevelFail(level::FailCause::Obstacle);
}

// ---- Routines -----------------------------------------------------------------------------

engine::Routine checkparking::characterDelay() {
  // parkingobj is the place touched last, so the group is looked up on every run. count picks the
  // walker by child order.
  passenger = parkingobj ? parkingobj->findChild(kStopGroup) : nullptr;
  GameObject* walker = passenger ? passenger->child(count) : nullptr;
  if (auto* walk = walker ? walker->getComponent<characterMovement>() : nullptr)
    walk->setEnabled(true);
  else
    missing_.report(parkingobj ? *parkingobj : gameObject(),
                    "stop passenger " + std::to_string(count) + " with characterMovement");
  co_await engine::seconds(kPickUpWait);
  if (count < kStopPassengers - 1) {
    startRoutine(characterDelay());
    count += 1;
  } else {
    startRoutine(parkaccessfalse());
    count = 0;
  }
}

engine::Routine checkparking::gamecolpete() {
  co_await engine::seconds(kEndingWait);
  if (gamecond) gamecond->LevelComplete();
}

engine::Routine checkparking::parkaccessfalse() {
  co_await engine::seconds(kReleaseWait);
  // Only the flag changes here. The next holdOrRelease() finds it false, stops the remaining
  // routines and gives back controls, body and brake.
  parksucces = false;
}

// ---- Traffic ------------------------------------------------------------------------------

void checkparking::trafficEntered(GameObject& car) {
  auto* agent = car.getComponentInParent<waypoints::NavigationAgent>();
  auto* mover = car.getComponentInParent<waypoints::NavigationMover>();
  if (!agent || !mover) {
    missing_.report(car, "a navigation agent and mover");
    return;
  }
  // Read before ChangeSpeed(0), so that the kept value is the driving speed.
  traficspeed = agent->speed;
  // Kept per car: one shared value would hand a cruising car the speed of a standing one
  // that entered after it.
  heldSpeeds_[&car] = agent->speed;
  mover->ChangeSpeed(0);
}

void checkparking::trafficLeft(GameObject& car) {
  auto* mover = car.getComponentInParent<waypoints::NavigationMover>();
  if (!mover) return;
  auto held = heldSpeeds_.find(&car);
  // A car without an entry gets the speed of the car that entered last. The entry is erased so
  // that each stay in the trigger has its own.
  const float speed = held != heldSpeeds_.end() ? held->second : traficspeed;
  if (held != heldSpeeds_.end()) heldSpeeds_.erase(held);
  mover->ChangeSpeed(speed);
}

}  // namespace missions
