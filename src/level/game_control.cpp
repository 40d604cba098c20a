// GameControl's describe table and its lifecycle; the handlers are in the two halves.
#include "level/game_control.h"

#include "game-state/constants.h"
#include "level/map_manager.h"
#include "level/timeer_script.h"
#include "platform/engine/engine.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/render/light.h"

namespace level {

// Static storage: both events outlive any single GameControl and a reload of the level scene, and
// nothing in this class resets them. The door state they report, `temp`, belongs to the component
// instead, so it does not carry over to the next controller.
engine::Event<bool> GameControl::door;
engine::Event<bool> GameControl::BusDoorEvent;
// Null while no GameControl is enabled, so code that goes through it has to check first.
GameControl* GameControl::gameController = nullptr;

// Each entry pairs a name with a pointer to the member. The compiler checks the pointer but not
// the string, so a misspelt name still builds. The private members, such as `leaving_`, `blink`
// and `chooseControls`, are left out and can't be reached by name through this table.
void GameControl::describe(engine::Describer<GameControl>& d) {
  using Self = GameControl;
  // The fields follow their order in the header. Static members go through `staticField` because
  // the address of a static is an ordinary pointer, not a pointer to member. Handlers with empty
  // bodies, such as `RaceButtonPressed`, are listed like the others.
  d.field("vehiclecontrols", &Self::vehiclecontrols)
      .field("gearBox", &Self::gearBox)
      .field("HandBreak", &Self::HandBreak)
      .field("controldialoge", &Self::controldialoge)
      .field("sound", &Self::sound)
      .field("backlights", &Self::backlights)
      .field("carsignals", &Self::carsignals)
      .field("pauseDialoge", &Self::pauseDialoge)
      .field("ObjectiveDialoge", &Self::ObjectiveDialoge)
      .field("leftSignalActiveBtn", &Self::leftSignalActiveBtn)
      .field("rightSignalActiveBtn", &Self::rightSignalActiveBtn)
      .field("parkingSignalActiveBtn", &Self::parkingSignalActiveBtn)
      .staticField("door", &Self::door)
      .staticField("BusDoorEvent", &Self::BusDoorEvent)
      .field("isactive", &Self::isactive)
      .staticField("gameController", &Self::gameController)
      .field("vehicleUiControls", &Self::vehicleUiControls)
      .field("fuelDialoge", &Self::fuelDialoge)
      .field("timersScript", &Self::timersScript)
      .field("fuelbar", &Self::fuelbar)
      .field("isGamePause", &Self::isGamePause)
      .field("SpeedUppassengers", &Self::SpeedUppassengers)
      .field("rateUsDialoge", &Self::rateUsDialoge)
      .field("carControlScript", &Self::carControlScript)
      .field("busdoorbtn", &Self::busdoorbtn)
      .field("temp", &Self::temp)
      .field("originalBreak", &Self::originalBreak)
      .field("fakeBreak", &Self::fakeBreak)
      .field("speedoNeedle", &Self::speedoNeedle)
      .field("steercontrols", &Self::steercontrols)
      .field("steerWheelUI", &Self::steerWheelUI)
      .field("gearNo", &Self::gearNo)
      .field("directionalLight", &Self::directionalLight)
      .field("map", &Self::map)
      // Driving half.
      .operation("setDefaultControls", &Self::setDefaultControls)
      .operation("VehicleControlsActive", &Self::VehicleControlsActive)
      .operation("TiltControl", &Self::TiltControl)
      .operation("SteeringControl", &Self::SteeringControl)
      .operation("ButtonControl", &Self::ButtonControl)
      .operation("RaceButtonPressed", &Self::RaceButtonPressed)
      .operation("RaceButtonReleased", &Self::RaceButtonReleased)
      .operation("ReverseButtonPressed", &Self::ReverseButtonPressed)
      .operation("ReverseButtonReleased", &Self::ReverseButtonReleased)
      .operation("BreakButtonPressed", &Self::BreakButtonPressed)
      .operation("BreakButtonReleased", &Self::BreakButtonReleased)
      .operation("NosButtonPressed", &Self::NosButtonPressed)
      .operation("NosButtonReleased", &Self::NosButtonReleased)
      .operation("DriveGearPress", &Self::DriveGearPress)
      .operation("DriveGearActivePress", &Self::DriveGearActivePress)
      .operation("ReverseGearPress", &Self::ReverseGearPress)
      .operation("ReverseActivePress", &Self::ReverseActivePress)
      .operation("ButtonReleased", &Self::ButtonReleased)
      .operation("LeftButtonPressed", &Self::LeftButtonPressed)
      .operation("RightButtonPressed", &Self::RightButtonPressed)
      .operation("LeftButtonReleased", &Self::LeftButtonReleased)
      .operation("RightButtonReleased", &Self::RightButtonReleased)
      .operation("CameraSwitchPressed", &Self::CameraSwitchPressed)
      .operation("CameraSwitchReleased", &Self::CameraSwitchReleased)
      .operation("HornBtnClick", &Self::HornBtnClick)
      .operation("HornBtnOff", &Self::HornBtnOff)
      .operation("radiobtn", &Self::radiobtn)
      .operation("leftSignal", &Self::leftSignal)
      .operation("rightSignal", &Self::rightSignal)
      .operation("ParkingSignal", &Self::ParkingSignal)
      .operation("BusDoor", &Self::BusDoor)
      .operation("FastForward", &Self::FastForward)
      // Dialog half.
      .operation("PauseButtonClicked", &Self::PauseButtonClicked)
      .operation("ResumeButtonClicked", &Self::ResumeButtonClicked)
      .operation("RestartButtonClicked", &Self::RestartButtonClicked)
      .operation("LevelCompleteRestart", &Self::LevelCompleteRestart)
      .operation("NextLevelButtonClicked", &Self::NextLevelButtonClicked)
      .operation("MainMenuClicked", &Self::MainMenuClicked)
      .operation("objectiveok", &Self::objectiveok)
      .operation("FuelDialogeNo", &Self::FuelDialogeNo)
      .operation("FuelWatchVideo", &Self::FuelWatchVideo)
      .operation("feedBack", &Self::feedBack)
      .operation("RateUs_IlikeIt", &Self::RateUs_IlikeIt)
      .operation("RateUs_NotNow", &Self::RateUs_NotNow)
      .operation("OpenOtherUrl", &Self::OpenOtherUrl);
}
HW_REGISTER(GameControl)

// The vehicle-physics input sits beneath the game and learns the control choice's flags
// through its hooks; the steering-wheel value is handed over by the wheel itself.
void GameControl::awake() {
  // The lambdas capture nothing and read the static flags at the moment they are called. A control
  // mode picked long after `awake` therefore takes effect without setting the hooks again, and
  // they hold no pointer to this component that could dangle once it is destroyed.
  auto& hooks = vehiclephysics::StandardInput::hooks(engine());
  hooks.tiltControl = [] { return gamestate::Constants::tiltcontrol; };
  // The two flags together encode three modes: tilt is true and false, the steering wheel false
  // and true, the buttons false for both.
  hooks.steerControl = [] { return gamestate::Constants::steercontrol; };
}

// The component enabled last wins and replaces an earlier one in the pointer.
void GameControl::onEnable() { gameController = this; }

// Disabling the controls retires the component held as the controller.
void GameControl::onDisable() {
  // With a single GameControl the held component is this one, so disabling it is final: it is
  // destroyed, not paused. To switch just the driving HUD off and on, use `VehicleControlsActive`.
  if (gameController) engine().destroy(gameController);
  gameController = nullptr;
}

// The comparison matters when another GameControl was enabled before this one is destroyed: the
// pointer then names the newer component and has to survive. After `onDisable` it is already null
// and nothing is left to do.
void GameControl::onDestroy() {
  if (gameController == this) gameController = nullptr;
}

}  // namespace level
