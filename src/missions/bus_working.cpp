#include "missions/bus_working.h"

#include "level/camera_controller.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/timeer_script.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace missions {

using engine::GameObject;

int BusWorking::passengerSittingCount = 0;
int BusWorking::passengerStandingCount = 0;

namespace {
constexpr const char* kPumpTag = "pumpparking";
constexpr const char* kWaterTag = "water";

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

void BusWorking::start() { fillpos = gameObject().findChild("fillpos"); }

void BusWorking::onTriggerEnter(engine::Collider& other) {
  GameObject& touched = other.gameObject();
  if (touched.compareTag(kPumpTag)) {
    enterPump(touched);
  } else if (touched.compareTag(kWaterTag)) {
    if (gamecond) gamecond->LevelFail(level::FailCause::Water);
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
    animator->setBool(temp ? "doorclose" : "dooropen", false);
    animator->setBool(temp ? "dooropen" : "doorclose", true);
  }
}

void BusWorking::BackToControls() {
  if (vehicleControls) vehicleControls->setActive(true);
  if (auto* body = getComponent<physics::Rigidbody>()) {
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
  engine().setTimeScale(1);
}

}  // namespace missions
