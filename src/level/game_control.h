// GameControl: the level's controller for what the player presses. Its driving half
// (game_control_driving.cpp) sets up the car-controller package for the chosen control
// mode and gears, writes the HUD buttons' driving inputs, runs the indicators, horn, radio,
// bus door and fast-forward. Its dialog half (game_control_dialogs.cpp) pauses, resumes,
// restarts and leaves the level, answers the objective, fuel-short and rate-us dialogs,
// and reacts to the back key.
#pragma once

#include <string>

#include "level/level_sound.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/event_field.h"

namespace carcontroller {
class CarController;
}
namespace vehiclephysics {
class StandardInput;
}
namespace render {
class Light;
}

namespace level {

class MapManager;
class TimeerScript;

class GameControl : public engine::Component {
  HW_COMPONENT(GameControl)
 public:
  // ---- Fields, in their scene order ---------------------------------------------------
  vehiclephysics::StandardInput* vehiclecontrols = nullptr;  // button inputs; drives the player truck
  engine::GameObject* gearBox = nullptr;     // manual gear control
  engine::GameObject* HandBreak = nullptr;   // handbrake button
  engine::GameObject* controldialoge = nullptr;  // tilt / steering wheel / buttons
  SoundManager* sound = nullptr;
  engine::GameObject* backlights = nullptr;  // brake lights; may be absent
  engine::GameObject* carsignals = nullptr;  // child 0 right lamp, child 1 left lamp
  engine::GameObject* pauseDialoge = nullptr;
  engine::GameObject* ObjectiveDialoge = nullptr;
  engine::GameObject* leftSignalActiveBtn = nullptr;     // lit overlays of the
  engine::GameObject* rightSignalActiveBtn = nullptr;    // indicator and hazard
  engine::GameObject* parkingSignalActiveBtn = nullptr;  // buttons
  static engine::Event<bool> door;          // the new door state on every door press
  static engine::Event<bool> BusDoorEvent;  // true on every door press
  bool isactive = false;                    // indicator state; flips on every indicator press
  static GameControl* gameController;       // this component while enabled
  engine::GameObject* vehicleUiControls = nullptr;
  engine::GameObject* fuelDialoge = nullptr;
  TimeerScript* timersScript = nullptr;
  engine::GameObject* fuelbar = nullptr;  // the fuel panel; its animator has "open", "close"
  bool isGamePause = false;               // the pause dialog was opened by its button
  engine::GameObject* SpeedUppassengers = nullptr;
  engine::GameObject* rateUsDialoge = nullptr;
  carcontroller::CarController* carControlScript = nullptr;
  engine::GameObject* busdoorbtn = nullptr;
  bool temp = false;  // door state: false closed, true open
  // Scene content that no operation uses.
  engine::GameObject* originalBreak = nullptr;
  engine::GameObject* fakeBreak = nullptr;
  engine::GameObject* speedoNeedle = nullptr;
  engine::GameObject* steercontrols = nullptr;
  engine::GameObject* steerWheelUI = nullptr;
  int gearNo = 0;
  render::Light* directionalLight = nullptr;
  // The full-screen map: while it is open the back key closes it first.
  MapManager* map = nullptr;

  // ---- Engine hooks ----------------------------------------------------------------------
  void awake() override;  // hands the control flags to the vehicle input
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void start() override;   // gears, controller type, the medium rectangle
  void update() override;  // the back key
  // Losing the focus in a running level pauses it as the back key does (no ads).
  void onApplicationFocus(bool focused) override;

  // ---- Driving half -----------------------------------------------------------------------
  void setDefaultControls(engine::GameObject* vehicle);
  void VehicleControlsActive(bool isActive);
  void TiltControl();
  void SteeringControl();
  void ButtonControl();
  void RaceButtonPressed() {}
  void RaceButtonReleased();
  void ReverseButtonPressed();
  void ReverseButtonReleased();
  void BreakButtonPressed();
  void BreakButtonReleased();
  void NosButtonPressed() {}
  void NosButtonReleased() {}
  void DriveGearPress(engine::GameObject*) {}
  void DriveGearActivePress(engine::GameObject*) {}
  void ReverseGearPress(engine::GameObject*) {}
  void ReverseActivePress(engine::GameObject*) {}
  void ButtonReleased(engine::GameObject* obj);
  void LeftButtonPressed(engine::GameObject* obj);
  void RightButtonPressed(engine::GameObject* obj);
  void LeftButtonReleased(engine::GameObject* obj);
  void RightButtonReleased(engine::GameObject* obj);
  void CameraSwitchPressed(engine::GameObject* obj);
  void CameraSwitchReleased(engine::GameObject* obj);
  void HornBtnClick(engine::GameObject* obj);
  void HornBtnOff(engine::GameObject* obj);
  void radiobtn();
  void leftSignal(engine::GameObject* btn);
  void rightSignal(engine::GameObject* btn);
  void ParkingSignal(engine::GameObject* btn);
  void BusDoor();
  void FastForward(float speed);

  // ---- Dialog half --------------------------------------------------------------------------
  void PauseButtonClicked(engine::GameObject* obj);
  void ResumeButtonClicked(engine::GameObject* obj);
  void RestartButtonClicked(engine::GameObject* obj);
  void LevelCompleteRestart(engine::GameObject* obj);
  void NextLevelButtonClicked(engine::GameObject* obj);
  void MainMenuClicked(engine::GameObject* obj);
  void objectiveok();
  void FuelDialogeNo();
  void FuelWatchVideo();
  void feedBack(engine::GameObject* obj);
  void RateUs_IlikeIt();
  void RateUs_NotNow();
  void OpenOtherUrl(std::string url);

 private:
  // The control choice: flags, the package's steering sources, the dialog and the bar.
  void chooseControls(bool tilt, bool steeringWheel);
  // Every indicator off, and the indicator state flipped.
  void ResetSignalLights();
  // Lamp and overlay on for 0.3 s with a click, off for 0.5 s, over and over.
  engine::Routine blink(engine::GameObject* lamp, engine::GameObject* overlay);
  void setBrakeLights(bool on);
  void click();
  // The back key's pause: frozen, dialog shown, silent; no ads, no pause flag.
  void pauseWithoutAds();
  // Every way from the pause dialog back to driving: time, sounds, the dialog, the ad.
  void resumeDriving();
  // True the first time only: once a dialog button has started a scene load, later presses
  // (a double tap within a frame or two) do nothing.
  bool startLeaving();
  // Leaves the level at normal speed: the level scene again by its name in the background.
  void reloadLevel();

  bool leaving_ = false;
};

}  // namespace level
