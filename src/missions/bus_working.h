// BusWorking: the player vehicle's reaction to the level's mission triggers. Driving into
// the trigger tagged "pumpparking" stops the vehicle, opens the fuel panel and, once the
// panel's opening has played, starts the fuel bar, which completes the level; a trigger
// tagged "water" fails it. Station work (only while checkDirection is on): standing in a
// station's four slots fills the bar and counts the station, freezes the vehicle, picks
// the passengers who board and shows the door button; a door press opens the doors and,
// once the chosen passengers sat or walked out, closes them and hands the vehicle back.
#pragma once

#include <vector>

#include "level/level_sound.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace level {
class CameraController;
class GameCompleteScript;
class GameControl;
class TimeerScript;
}  // namespace level

namespace missions {

class PassengerController;

class BusWorking : public engine::Component {
  HW_COMPONENT(BusWorking)
 public:
  static constexpr float kFillStep = 0.05f;       // bar fill per frame
  static constexpr float kCountedAbove = 0.9f;    // the fill past which a station counts
  static constexpr float kCompleteDelay = 10;     // s from the last station to completion
  static constexpr float kMiniMapDelay = 1.5f;    // s from a count to the mini-map hiding
  static constexpr int kFewestChosen = 3;         // the draw's lower bound
  static constexpr float kBoardingAtMost = 20;    // s a door press waits for the passengers

  // ---- Fields, in declaration order ----------------------------------------------------
  level::CameraController* camcontrol = nullptr;  // boarding view and back
  engine::GameObject* doors = nullptr;       // each child animates "dooropen" / "doorclose"
  engine::GameObject* passengers = nullptr;  // the vehicle's own passenger set; may be empty

 private:
  bool park1 = false, park2 = false, park3 = false, park4 = false;  // slot triggers touched
  engine::Ref<engine::GameObject> parkingobj = nullptr;             // the station touched last
  engine::Ref<engine::GameObject> stationPassengers = nullptr;  // its "passengers", once counted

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
  ~BusWorking() override;  // a scene torn down without hooks leaves no handler
  void onEnable() override;
  void onDisable() override;
  void start() override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerStay(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;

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
  bool* slotFlag(const engine::GameObject& trigger);
  void CheckComplete();
  void CheckParkingCompletion();
  void selectPassengers();
  void chooseFrom(engine::GameObject* set);
  void showBar(bool on);
  engine::Routine ParkingBarFillUp();
  // After a door press: the doors open until the chosen passengers have sat or walked
  // out (kBoardingAtMost at most), then they close and the vehicle is handed back.
  void doorPressed();
  engine::Routine boarding(std::vector<bool> wereSeated);

  std::vector<PassengerController*> chosen_;  // chosen at the last counted station
  engine::Event<bool>::Token doorToken_ = 0;
};

}  // namespace missions
