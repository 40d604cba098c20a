// GameControl, driving half: level start, the control choice, the driving buttons, the
// indicators and hazard lights, horn, radio, bus door and fast-forward.
#include "game-state/constants.h"
#include "game-state/pref_keys.h"
#include "game-state/screen_actions.h"
#include "level/game_control.h"
#include "level/timeer_script.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/vehicle-physics/standard_input.h"

namespace level {

using engine::GameObject;
using gamestate::pressEffect;
using gamestate::releaseEffect;
using gamestate::setShown;
using gamestate::Constants;

namespace {
constexpr int kManualTransmission = 2;
constexpr float kBlinkOn = 0.3f;   // s of scaled time
constexpr float kBlinkOff = 0.5f;  // s of scaled time

// A null parent gives null, so an unassigned carsignals is not dereferenced.
GameObject* childOf(GameObject* parent, int index) { return parent ? parent->child(index) : nullptr; }
}  // namespace

void GameControl::start() {
  auto& package = carcontroller::CarSettings::of(engine());
  package.automaticGearSwitch = true;
  if (carControlScript) carControlScript->semiAutomaticGear = false;
  const bool automatic = gamestate::automaticTransmission(prefs());
  // Exactly one of the two is asked to show: the gear control for manual, the handbrake button for
  // automatic. In manual the reverse button does the braking, see ReverseButtonPressed().
  setShown(gearBox, !automatic);
  setShown(HandBreak, automatic);
  package.controllerType = carcontroller::ControllerType::Mobile;
  if (auto* ads = monetisation::AdsManager::instance()) ads->Show_mRecBanner();
}

// The receiver that the buttons write to drives this vehicle, so the control choice, the
// stored transmission and the steering wheel reach the truck through it.
void GameControl::setDefaultControls(GameObject* vehicle) {
  // A null vehicle, or one without a CarController, sets both pointers to null, so the inputs do
  // not keep driving the previous truck.
  carControlScript = vehicle ? vehicle->getComponent<carcontroller::CarController>() : nullptr;
  if (vehiclecontrols) vehiclecontrols->target = carControlScript;
}

void GameControl::VehicleControlsActive(bool isActive) { setShown(vehicleUiControls, isActive); }

// ---- Control choice -----------------------------------------------------------------------

void GameControl::chooseControls(bool tilt, bool steeringWheel) {
  Constants::starttime = true;
  // Both flags false means steering by buttons; the three callers below never pass true for both.
  // The choice goes to Constants and to the package settings, and the two must agree.
  Constants::tiltcontrol = tilt;
  Constants::steercontrol = steeringWheel;
  auto& package = carcontroller::CarSettings::of(engine());
  package.useAccelerometerForSteering = tilt;
  package.useSteeringWheelForSteering = steeringWheel;
  setShown(controldialoge, false);
  // isGamePause is set by the pause button and cleared on resuming, so a choice made in between
  // leaves the timer alone.
  if (!isGamePause && timersScript) timersScript->settime();
}

void GameControl::TiltControl() { chooseControls(true, false); }
void GameControl::SteeringControl() { chooseControls(false, true); }
void GameControl::ButtonControl() { chooseControls(false, false); }

// ---- Driving inputs -------------------------------------------------------------------------

void GameControl::setBrakeLights(bool on) { setShown(backlights, on); }

// Clears reverse as well as forward, so no drive input is left in either direction.
void GameControl::RaceButtonReleased() {
  if (!vehiclecontrols) return;
  vehiclecontrols->forward = 0;
  vehiclecontrols->reverse = 0;
}

void GameControl::ReverseButtonPressed() {
  // With the manual setting this button is a brake: it pulls the handbrake and lights the brake
  // lamps. Otherwise it drives backwards, and forward is cleared so that the two inputs do not
  // both stay on.
  if (gamestate::transmissionSetting(prefs()) == kManualTransmission) {
    if (vehiclecontrols) vehiclecontrols->handbrake = 1;
    setBrakeLights(true);
  } else if (vehiclecontrols) {
    vehiclecontrols->forward = 0;
    vehiclecontrols->reverse = 1;
  }
}

void GameControl::ReverseButtonReleased() {
  // Must take the same branch as the press, because each branch undoes only the inputs its
  // counterpart set.
  if (gamestate::transmissionSetting(prefs()) == kManualTransmission) {
    if (vehiclecontrols) vehiclecontrols->handbrake = 0;
    setBrakeLights(false);
  } else if (vehiclecontrols) {
    vehiclecontrols->forward = 0;
    vehiclecontrols->reverse = 0;
  }
}

void GameControl::BreakButtonPressed() {
  if (vehiclecontrols) vehiclecontrols->handbrake = 1;
  // Outside the null check: the lamps follow the button even when no input receiver is assigned.
  setBrakeLights(true);
}

void GameControl::BreakButtonReleased() {
  if (vehiclecontrols) vehiclecontrols->handbrake = 0;
  setBrakeLights(false);
}

void GameControl::ButtonReleased(GameObject* obj) { releaseEffect(obj); }

void GameControl::LeftButtonPressed(GameObject* obj) {
  pressEffect(obj);
  // Steering runs from -1 for left to 1 for right, and either release puts it back to 0. Both
  // buttons write the same value, so the latest event decides.
  if (vehiclecontrols) vehiclecontrols->steer = -1;
}

void GameControl::RightButtonPressed(GameObject* obj) {
  pressEffect(obj);
  if (vehiclecontrols) vehiclecontrols->steer = 1;
}

void GameControl::LeftButtonReleased(GameObject* obj) {
  releaseEffect(obj);
  if (vehiclecontrols) vehiclecontrols->steer = 0;
}

void GameControl::RightButtonReleased(GameObject* obj) {
  releaseEffect(obj);
  if (vehiclecontrols) vehiclecontrols->steer = 0;
}

// The camera change itself belongs to the camera controller's own button handler.
void GameControl::CameraSwitchPressed(GameObject* obj) { pressEffect(obj); }
void GameControl::CameraSwitchReleased(GameObject* obj) { releaseEffect(obj); }

void GameControl::HornBtnClick(GameObject* obj) {
  pressEffect(obj);
  if (sound) sound->HornSound();
}

void GameControl::HornBtnOff(GameObject* obj) {
  releaseEffect(obj);
  if (sound) sound->HornSoundoff();
}

void GameControl::radiobtn() {
  click();
  if (sound) sound->RadioSounds();
}

// The value is the time scale itself, so waits in scaled time shrink with it: at 2, the
// indicators' 0.8 s cycle takes 0.4 s of real time.
void GameControl::FastForward(float speed) { engine().setTimeScale(speed); }

// ---- Indicators -------------------------------------------------------------------------------

void GameControl::ResetSignalLights() {
  // blink() loops for ever, so it has to be stopped before the lamps go dark or it would light
  // them again. This stops every routine of the component, so any other routine started on it
  // would end here too.
  stopAllRoutines();
  // One state serves all three buttons. With the left indicator on, pressing right only switches
  // left off, since isactive becomes false; a second press on right starts it.
  isactive = !isactive;
  setShown(childOf(carsignals, 0), false);
  setShown(childOf(carsignals, 1), false);
  setShown(leftSignalActiveBtn, false);
  setShown(rightSignalActiveBtn, false);
  setShown(parkingSignalActiveBtn, false);
}

void GameControl::leftSignal(GameObject*) {
  ResetSignalLights();
  if (!isactive) return;
  // The hazard lights blink this parent and may have left it hidden, which would hide the single
  // lamp with it.
  setShown(carsignals, true);
  startRoutine(blink(childOf(carsignals, 1), leftSignalActiveBtn));
}

void GameControl::rightSignal(GameObject*) {
  ResetSignalLights();
  if (!isactive) return;
  setShown(carsignals, true);
  startRoutine(blink(childOf(carsignals, 0), rightSignalActiveBtn));
}

// Hazard: both lamps stay shown under their parent, which blinks, so they blink together.
void GameControl::ParkingSignal(GameObject*) {
  ResetSignalLights();
  if (!isactive) return;
  // ResetSignalLights() has just hidden both lamps, so they must be shown again for the blinking
  // parent to reveal them.
  setShown(childOf(carsignals, 0), true);
  setShown(childOf(carsignals, 1), true);
  setShown(carsignals, false);
  startRoutine(blink(carsignals, parkingSignalActiveBtn));
}

engine::Routine GameControl::blink(GameObject* lamp, GameObject* overlay) {
  // No exit of its own: it runs until ResetSignalLights() stops it, possibly in the middle of a
  // wait with the lamp lit, which is why the reset also hides lamps and overlays.
  for (;;) {
    setShown(lamp, true);
    setShown(overlay, true);
    if (sound) sound->signalBlinkSounds();
    co_await engine::seconds(kBlinkOn);
    setShown(lamp, false);
    setShown(overlay, false);
    co_await engine::seconds(kBlinkOff);
  }
}

// ---- Bus door ------------------------------------------------------------------------------------

void GameControl::BusDoor() {
  // Flipped before the event is raised, so listeners receive the new state: true on the first
  // press, false on the next.
  temp = !temp;
  door.raise(temp);
  BusDoorEvent.raise(true);
  // Runs for opening and closing alike: each press hides the door button and shows the speed-up
  // object.
  setShown(busdoorbtn, false);
  setShown(SpeedUppassengers, true);
}

}  // namespace level
