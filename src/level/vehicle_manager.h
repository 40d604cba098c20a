// VehicleManager: puts the player's chosen vehicle into the level. It activates the own
// child that the stored vehicle index names, moves it onto the level's start point, tags it
// "Player" and hands it to the driving controls, the following camera and the mini-map. It
// also switches the vehicle's own sounds off and on for pause and the level outcomes.
#pragma once

#include "level/vehicle_sound_switch.h"
#include "platform/engine/component.h"

namespace minimap {
class MiniMap;
}

namespace level {

class CameraController;
class GameControl;

class VehicleManager : public engine::Component, public VehicleSoundSwitch {
  HW_COMPONENT(VehicleManager)
 public:
  CameraController* campos = nullptr;          // the level's camera controller
  engine::GameObject* selectedVehicle = nullptr;  // the vehicle the player drives
  GameControl* controls = nullptr;             // the level's driving controls
  int vehiclenum = 0;                          // index of selectedVehicle among the children
  static int vNo;                              // passenger-set index; nothing writes it
  minimap::MiniMap* miniMap = nullptr;         // its target is the player vehicle
  engine::GameObject* levels = nullptr;        // one child per level, in level order
  engine::GameObject* busPosition = nullptr;   // the start point chosen for this level
  static VehicleManager* vehicleManager;       // the manager of the level now loaded
  engine::GameObject* selectedVehicleAudio = nullptr;  // the vehicle's "All Audio Sources"
  // Scene references that no operation uses.
  engine::GameObject* vehiclePos = nullptr;
  engine::GameObject* levelmanager = nullptr;
  engine::GameObject* buspos = nullptr;
  float rand = 0;

  void awake() override;  // spawning; LevelManager's creation must come first
  void onDestroy() override;

  // With sound effects on, shows (true) or hides (false) the vehicle's audio sources.
  void PauseVehicleSounds(bool isOn) override;
  void NextVehicle();
  void StopVehicle(bool isStop) { (void)isStop; }  // has no effect

 private:
  void spawn();
  engine::GameObject* startPoint() const;
  void handOver(engine::GameObject* vehicle);
  bool effectsOn() const;
};

}  // namespace level
