/*
 * Turns trigger contacts and door presses into two flows on the player vehicle. At a station,
 * contacts set the slot flags, CheckComplete starts the bar routine, and CheckParkingCompletion
 * counts the station, freezes the body and fills chosen_; a door event then runs boarding over
 * that list and ends in BackToControls. At a pump, enterPump holds the body and leaves the rest to
 * the fuel timer. Delayed steps are invoked by name, and those strings match the operations listed
 * in describe, so rename both together.
 */
#include "missions/bus_working.h"

#include <algorithm>
#include <string>

#include "game-state/constants.h"
#include "level/camera_controller.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/level_manager.h"
#include "level/timeer_script.h"
#include "level/vehicle_manager.h"
#include "missions/parking_slots.h"
#include "missions/passenger_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"

namespace missions {

using engine::GameObject;

// Shared by the whole class, so the counts outlive this component, and creating a new one does not
// set them back to 0.
int BusWorking::passengerSittingCount = 0;
int BusWorking::passengerStandingCount = 0;

namespace {
constexpr const char* kPumpTag = "pumpparking";
constexpr const char* kWaterTag = "water";
constexpr const char* kOffRoadTag = "offroad";  // under the ground, beyond the city's edge

animation::Animator* animatorOf(GameObject* o) {
  return o ? o->getComponent<animation::Animator>() : nullptr;
}
}  // namespace

void BusWorking::describe(engine::Describer<BusWorking>& d) {
  using Self = BusWorking;
  d.field("camcontrol", &Self::camcontrol)
      .field("doors", &Self::doors)
      .field("passengers", &Self::passengers)
      .field("park1", &Self::park1)
      .field("park2", &Self::park2)
      .field("park3", &Self::park3)
      .field("park4", &Self::park4)
      .field("parkingobj", &Self::parkingobj)
      .field("stationPassengers", &Self::stationPassengers)
      .field("parkingbar", &Self::parkingbar)
      .field("parkingcomplete", &Self::parkingcomplete)
      .field("vehicleControls", &Self::vehicleControls)
      .field("busdoorbtn", &Self::busdoorbtn)
      .staticField("passengerSittingCount", &Self::passengerSittingCount)
      .staticField("passengerStandingCount", &Self::passengerStandingCount)
      .field("rand", &Self::rand)
      .field("taskTotal", &Self::taskTotal)
      .field("gamecond", &Self::gamecond)
      .field("checkDirection", &Self::checkDirection)
      .field("controller", &Self::controller)
      .field("fuelBars", &Self::fuelBars)
      .field("time", &Self::time)
      .field("SpeedUppassengers", &Self::SpeedUppassengers)
      .field("MiniMap", &Self::MiniMap)
      .field("sound", &Self::sound)
      .field("fillpos", &Self::fillpos)
      .operation("GameComplete", &Self::GameComplete)
      .operation("miniMapDelay_Off", &Self::miniMapDelay_Off)
      .operation("SetFuelBar", &Self::SetFuelBar)
      .operation("OpenDoor", &Self::OpenDoor)
      .operation("BackToControls", &Self::BackToControls);
}
HW_REGISTER(BusWorking)

void BusWorking::onEnable() {
  doorToken_ = level::GameControl::BusDoorEvent.subscribe([this](bool) { doorPressed(); });
}

BusWorking::~BusWorking() {
  // The handler captures `this`, so it must not outlive the object. After onDisable the token is 0
  // and nothing is left to do here.
  if (doorToken_) level::GameControl::BusDoorEvent.unsubscribe(doorToken_);
}

void BusWorking::onDisable() {
  level::GameControl::BusDoorEvent.unsubscribe(doorToken_);
  doorToken_ = 0;
}

// Replaces whatever value the described field held. Without such a child it is null, and enterPump
// then switches no camera on.
void BusWorking::start() { fillpos = gameObject().findChild("fillpos"); }

// ---- Station work ---------------------------------------------------------------------------

bool* BusWorking::slotFlag(const GameObject& trigger) {
  // The order must match slotIndex, which picks the flag by position; a negative index means the
  // trigger is no parking slot.
  bool* flags[] = {&park1, &park2, &park3, &park4};
  const int slot = slotIndex(trigger);
  return slot < 0 ? nullptr : flags[slot];
}

void BusWorking::onTriggerStay(physics::Collider& other) {
  if (!checkDirection) return;
  GameObject& trigger = other.gameObject();
  if (bool* flag = slotFlag(trigger)) {
    *flag = true;
    CheckComplete();
    // The station is the slot trigger's grandparent. Setting it after CheckComplete is early
    // enough, because ParkingBarFillUp waits at least a frame before the count reads it.
    parkingobj = trigger.parent() ? trigger.parent()->parent() : nullptr;
  }
}

void BusWorking::onTriggerExit(physics::Collider& other) {
  bool* flag = slotFlag(other.gameObject());
  if (!flag) return;
  // Leaving a single slot cancels the fill. Clearing this lets a new fill start once all four
  // slots have been touched again.
  parkingcomplete = false;
  *flag = false;
  stopAllRoutines();
  showBar(false);
}

void BusWorking::showBar(bool on) {
  if (!parkingbar) return;
  parkingbar->setActive(on);
  if (!on)
    if (auto* image = parkingbar->getComponent<ui::Image>()) image->setFillAmount(0);
}

void BusWorking::CheckComplete() {
  if (!(park1 && park2 && park3 && park4) || parkingcomplete) return;
  // Cleared so that the next completion needs fresh contacts in all four slots. onTriggerStay sets
  // them again while the vehicle stands there, and parkingcomplete then keeps a second fill from
  // starting beside the first.
  park1 = park2 = park3 = park4 = false;
  parkingcomplete = true;
  engine::Log::info("completeeeee");
  startRoutine(ParkingBarFillUp());
}

engine::Routine BusWorking::ParkingBarFillUp() {
  engine::Log::info("ParkingBarFillUp");
  if (parkingbar) parkingbar->setActive(true);
  co_await engine::nextFrame();
  for (;;) {
    auto* image = parkingbar ? parkingbar->getComponent<ui::Image>() : nullptr;
    // From empty, 0.9 at 0.05 a frame takes about 18 frames. With no bar or no image the station
    // counts after the single frame waited above.
    if (image && image->fillAmount() < kCountedAbove) {
      image->setFillAmount(image->fillAmount() + kFillStep);
      co_await engine::nextFrame();
      continue;
    }
    CheckParkingCompletion();
    co_return;
  }
}

void BusWorking::CheckParkingCompletion() {
  taskTotal += 1;
  // Tested for equality, so further counts past the total do not schedule completion again.
  if (level::LevelManager::TotalsParking == taskTotal) invoke("GameComplete", kCompleteDelay);
  // Positions in the scene matter here: the station's first two children are the markers to hide,
  // and its parent's second child is the one to show.
  if (parkingobj) {
    for (int i = 0; i < 2; ++i)
      if (GameObject* marker = parkingobj->child(i)) marker->setActive(false);
    // A station taken out from under its parent (SetParking does that) has none to show.
    GameObject* parent = parkingobj->parent();
    if (GameObject* shownOnCount = parent ? parent->child(1) : nullptr) shownOnCount->setActive(true);
  }
  parkingcomplete = false;
  if (vehicleControls) vehicleControls->setActive(false);
  // Must come before selectPassengers, which draws from this set when the vehicle has no
  // passengers of its own.
  stationPassengers = parkingobj ? parkingobj->findChild("passengers") : nullptr;
  if (auto* body = getComponent<physics::Rigidbody>()) {
    // The body stays frozen on all axes until BackToControls frees it after boarding.
    body->freezePositionX = body->freezePositionY = body->freezePositionZ = true;
    body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
  }
  showBar(false);
  if (camcontrol) camcontrol->SetDoorCam();
  selectPassengers();
  invoke("miniMapDelay_Off", kMiniMapDelay);
}

void BusWorking::selectPassengers() {
  engine::Log::info("vehicle no : " + std::to_string(level::VehicleManager::vNo));
  chosen_.clear();
  // Reset here because chooseFrom returns early without a set and would otherwise leave the last
  // station's number.
  rand = 0;
  // An empty vehicle takes people from the station, from the set at index vNo; a vehicle with its
  // own passengers chooses among those instead.
  if (!passengers || passengers->childCount() == 0) {
    GameObject* set = stationPassengers ? stationPassengers->child(level::VehicleManager::vNo) : nullptr;
    chooseFrom(set);
  } else {
    chooseFrom(passengers);
  }
  if (busdoorbtn) busdoorbtn->setActive(true);
}

void BusWorking::chooseFrom(GameObject* set) {
  if (!set) return;  // nobody to choose; the door button still shows
  // The draw's upper bound is exclusive and never below 3; a smaller set boards whole.
  const int drawn = engine().random().range(kFewestChosen, set->childCount());
  rand = std::min(drawn, set->childCount());
  // Chance decides only how many: the first children in order are taken. One without a
  // PassengerController is skipped, so chosen_ can be shorter than `rand`.
  for (int i = 0; i < rand; ++i) {
    auto* p = set->child(i)->getComponent<PassengerController>();
    if (!p) continue;
    p->ActiveNow = true;
    chosen_.push_back(p);
  }
}

void BusWorking::doorPressed() {
  OpenDoor(true);
  // Records who sat at the moment of the press, in the order of chosen_. Those seated are then
  // expected to walk out and the others to sit down; asking later would mix the two up, as
  // seated() changes during boarding.
  std::vector<bool> wereSeated;
  for (auto* p : chosen_) wereSeated.push_back(p->seated());
  startRoutine(boarding(std::move(wereSeated)));
}

engine::Routine BusWorking::boarding(std::vector<bool> wereSeated) {
  float waited = 0;
  for (;;) {
    bool all = true;
    // Both sizes are checked because selectPassengers can refill chosen_ while this routine waits.
    // With nobody chosen `all` stays true and the doors close without a wait.
    for (std::size_t i = 0; i < chosen_.size() && i < wereSeated.size(); ++i)
      all = all && (wereSeated[i] ? chosen_[i]->walkedOut() : chosen_[i]->seated());
    if (all || waited >= kBoardingAtMost) break;
    co_await engine::nextFrame();
    waited += engine().time().deltaTime;
  }
  OpenDoor(false);
  BackToControls();
}

void BusWorking::onTriggerEnter(physics::Collider& other) {
  GameObject& touched = other.gameObject();
  if (touched.compareTag(kPumpTag)) {
    enterPump(touched);
  } else if (touched.compareTag(kWaterTag)) {
    if (gamecond) gamecond->LevelFail(level::FailCause::Water);
  } else if (touched.compareTag(kOffRoadTag)) {
    if (gamecond) gamecond->LevelFail(level::FailCause::OffRoad);
  }
}

void BusWorking::enterPump(GameObject& pump) {
  pump.setActive(false);  // a pump works once per level
  // Held in place by its transform for the rest of the level.
  if (auto* body = getComponent<physics::Rigidbody>()) body->isKinematic = true;
  float opening = 0;
  if (auto* panel = animatorOf(fuelBars)) {
    panel->setBool("open", true);
    opening = panel->currentStateInfo(0).length;  // the state still playing at this moment
  }
  // The delay keeps the bar still until the panel has opened; without an animator it is 0.
  invoke("SetFuelBar", opening);
  if (auto* camera = fillpos ? fillpos->getComponent<render::Camera>() : nullptr)
    camera->setEnabled(true);
}

void BusWorking::GameComplete() {
  if (gamecond) gamecond->LevelComplete();
}

void BusWorking::miniMapDelay_Off() {
  if (MiniMap) MiniMap->setActive(false);
}

void BusWorking::SetFuelBar() {
  if (time) time->ResetTime();
}

void BusWorking::OpenDoor(bool temp) {
  if (!doors) return;
  if (!temp && sound) sound->BusDoorOpenSound(false);
  for (const auto& child : doors->children()) {
    auto* animator = animatorOf(child.get());
    if (!animator) continue;
    // The opposite flag is cleared first, so the two are not on together.
    animator->setBool(temp ? "doorclose" : "dooropen", false);
    animator->setBool(temp ? "dooropen" : "doorclose", true);
  }
}

void BusWorking::BackToControls() {
  if (vehicleControls) vehicleControls->setActive(true);
  if (auto* body = getComponent<physics::Rigidbody>()) {
    // Undoes only the station's freeze. isKinematic is left alone, so a vehicle held at a pump
    // stays held.
    body->freezePositionX = body->freezePositionY = body->freezePositionZ = false;
    body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = false;
  }
  if (controller) {
    controller->BreakButtonPressed();
    controller->BreakButtonReleased();
  }
  if (camcontrol) camcontrol->ResetCamPosition();
  if (MiniMap) MiniMap->setActive(true);
  if (SpeedUppassengers) SpeedUppassengers->setActive(false);
  // Once the level is over its outcome keeps the game frozen.
  if (!gamestate::Constants::LevelOver) engine().setTimeScale(1);
}

}  // namespace missions
