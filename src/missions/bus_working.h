// BusWorking: the player vehicle's reaction to the level's mission triggers. Driving into
// the trigger tagged "pumpparking" stops the vehicle, opens the fuel panel and, once the
// panel's opening has played, starts the fuel bar, which completes the level; a trigger
// tagged "water" fails it. It also holds the station work's state (slot flags, counted
// stations, the boarding draw) and the door animation.
#pragma once

#include "level/level_sound.h"
#include "platform/engine/component.h"

namespace level {
class CameraController;
class GameCompleteScript;
class GameControl;
class TimeerScript;
}  // namespace level

namespace missions {

class BusWorking : public engine::Component {
  HW_COMPONENT(BusWorking)
 public:
  // ---- Fields, in declaration order ----------------------------------------------------
  level::CameraController* camcontrol = nullptr;  // boarding view and back
  engine::GameObject* doors = nullptr;       // each child animates "dooropen" / "doorclose"
  engine::GameObject* passengers = nullptr;  // the vehicle's own passenger set; may be empty

 private:
  bool park1 = false, park2 = false, park3 = false, park4 = false;  // slot triggers touched
  engine::GameObject* parkingobj = nullptr;         // the station touched last
  engine::GameObject* stationPassengers = nullptr;  // its "passengers", once counted

 public:
  engine::GameObject* parkingbar = nullptr;  // HUD bar (an image's fill amount)

 private:
  bool parkingcomplete = false;  // a bar fill for the present contact is running

 public:
  engine::GameObject* vehicleControls = nullptr;
  engine::GameObject* busdoorbtn = nullptr;
  static int passengerSittingCount;   // seated station passengers
  static int passengerStandingCount;  // kept for the data model; nothing uses it

 private:
  int rand = 0;       // passengers chosen at the last counted station
  int taskTotal = 0;  // stations counted in this level

 public:
  level::GameCompleteScript* gamecond = nullptr;

 private:
  bool checkDirection = false;  // slot contacts count only while it is on

 public:
  level::GameControl* controller = nullptr;
  engine::GameObject* fuelBars = nullptr;  // the fuel panel; its animator has "open"
  level::TimeerScript* time = nullptr;
  engine::GameObject* SpeedUppassengers = nullptr;
  engine::GameObject* MiniMap = nullptr;
  level::SoundManager* sound = nullptr;

 private:
  engine::GameObject* fillpos = nullptr;  // the vehicle's child with the filling camera

 public:
  // ---- Engine hooks ------------------------------------------------------------------------
  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

  // ---- Operations ----------------------------------------------------------------------------
  void GameComplete();       // by name, after the last station
  void miniMapDelay_Off();   // by name: hides the mini-map
  void SetFuelBar();         // by name, once the fuel panel has opened
  // true: the doors open; false: the door sound, then the doors close.
  void OpenDoor(bool temp);
  // After boarding: controls, a free body, the brake tapped, the driving view and the
  // mini-map back, the speed-up button gone, normal speed.
  void BackToControls();

 private:
  void enterPump(engine::GameObject& pump);
};

}  // namespace missions
