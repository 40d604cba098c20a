// checkparking: what the player vehicle's contact with parking places means on a passenger
// level. Standing in all four slot triggers of a place fills the HUD parking bar, a step per
// frame, and then counts the parking: at a stop it holds the vehicle about three seconds
// while the stop's passengers walk to the door and board; once the level's passenger target
// is reached the final parking place shows, and a parking counted there lets the passengers
// out, circles the camera round the vehicle and completes the level 1.5 s later. It also
// halts the path traffic cars inside the vehicle's trigger volume and fails the level on a
// collision with an obstacle tagged "over".
#pragma once

#include <map>

#include "missions/missing_once.h"
#include "platform/engine/component.h"

namespace level {
class CameraController;
class GameCompleteScript;
class GameControl;
}  // namespace level

namespace missions {

class checkparking : public engine::Component {
  HW_COMPONENT(checkparking)
 public:
  static constexpr float kFillStep = 0.05f;      // bar fill per frame
  static constexpr float kPickUpWait = 1;        // s between pick-up routine steps
  static constexpr float kReleaseWait = 2;       // s from a release routine to the hand-back
  static constexpr float kEndingWait = 1.5f;     // s from the final parking to completion
  static constexpr int kStopPassengers = 3;

  // ---- Fields, in declaration order ----------------------------------------------------
 private:
  bool park1 = false, park2 = false, park3 = false, park4 = false;  // slot triggers touched
  float traficspeed = 0;  // speed of the traffic car that entered last

 public:
  engine::GameObject* parkingbar = nullptr;  // HUD bar: an image's fill amount
  engine::GameObject* controls = nullptr;    // on-screen driving controls

 private:
  bool parkingcomplete = false;              // the bar is filling
  engine::Ref<engine::GameObject> parkingobj = nullptr;  // the place whose slot was touched last

 public:
  level::GameCompleteScript* gamecond = nullptr;

 private:
  engine::Ref<engine::GameObject> passenger;  // the "passenger" group the pick-up used last

 public:
  static bool parksucces;         // a pick-up hold is on
  static int passengerloadcount;  // passengers boarded in this level

 private:
  bool done = false;  // the present four-slot contact already started a fill

 public:
  level::CameraController* campos = nullptr;

 private:
  bool passengerloaded = false;  // the target is reached: the next parking is the final one
  bool done1 = false;            // a hold waits to be released

 public:
  level::GameControl* controllers = nullptr;

 private:
  int count = 0;  // the stop passenger the pick-up routine sends next

 public:
  // ---- Engine hooks --------------------------------------------------------------------
  void start() override;
  void update() override;
  void onTriggerStay(physics::Collider& other) override;
  void onTriggerEnter(physics::Collider& other) override;
  void onTriggerExit(physics::Collider& other) override;
  void onCollisionEnter(const physics::Collision& collision) override;

 private:
  void fillOrCount();
  void countParking();
  void finalParking();
  void holdOrRelease();
  void setBodyPaused(bool on);
  void setControlsShown(bool on);
  float barFill() const;
  void setBarFill(float v);
  bool* slotFlag(const engine::GameObject& trigger);

  engine::Routine characterDelay();
  engine::Routine gamecolpete();
  engine::Routine parkaccessfalse();

  void trafficEntered(engine::GameObject& car);
  void trafficLeft(engine::GameObject& car);

  std::map<engine::GameObject*, float> heldSpeeds_;  // each held car's own speed
  MissingOnce missing_;
};

}  // namespace missions
