// The level's canvases: the driving HUD and the dialogs, with every button bound to its
// handler through the components' describe tables.
#include "scenes/level_scene.h"
#include <string>

#include "level/camera_controller.h"
#include "level/game_control.h"
#include "level/map_manager.h"
#include "level/steering_wheel.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pad_controls.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "scenes/level_scene_parts.h"
#include "scenes/level_scene_ui.h"

namespace scenes::levelparts {

using engine::Button;
using engine::ButtonEvent;
using engine::GameObject;
using engine::Key;
using engine::Vec2;
using engine::Vec3;
using namespace scenes::levelui;

namespace {

GameObject* canvas(engine::Scene& scene, const char* name, int order) {
  GameObject* c = scene.createObject(name);
  c->addComponent<engine::Canvas>()->sortingOrder = order;
  c->addComponent<engine::RectTransform>()->setStretch();
  return c;
}

// A press on the button calls `press`, a release `release` (either may be empty).
void pressRelease(Button* b, engine::Component* target, const char* press, const char* release) {
  if (*press) b->bind(ButtonEvent::Press, target, press);
  if (*release) b->bind(ButtonEvent::Release, target, release);
}

GameObject* litOverlay(Button* b, Vec2 size) {
  GameObject* lit = &panel(&b->gameObject(), "Lit", {0.5f, 0.5f}, {}, size, Palette::lit, size.y * 0.22f)->gameObject();
  lit->setActive(false);
  return lit;
}

// The fuel panel grows in on "open" and shrinks away on "close"; hidden until then.
void addPanelAnimator(GameObject* panelObject) {
  auto* a = panelObject->addComponent<animation::Animator>();
  animation::AnimatorController c;
  c.parameters = {"open", "close"};
  animation::Motion hidden, opening, closing;
  hidden.scale = animation::Vec3Track{Vec3{0, 0, 0}, Vec3{0, 0, 0}};
  opening.scale = animation::Vec3Track{Vec3{0, 0, 0}, Vec3::one()};
  closing.scale = animation::Vec3Track{Vec3::one(), Vec3{0, 0, 0}};
  c.states = {{"Hidden", 0.4f, true, hidden}, {"Open", 0.5f, false, opening}, {"Close", 0.5f, false, closing}};
  c.transitions = {{-1, 1, {{"open", true}}, false}, {-1, 2, {{"close", true}}, false}};
  a->setController(c);
  panelObject->transform().setLocalScale({0, 0, 0});
}

void buildDrivingControls(GameObject* hud, LevelRefs& r) {
  GameObject* group = box(hud, "Vehicle Controls", {0.5f, 0.5f}, {}, {0, 0});
  group->getComponent<engine::RectTransform>()->setStretch();
  r.vehicleControls = group;
  auto* m = group->addComponent<carcontroller::MobileControls>();
  level::GameControl* gc = r.control;

  m->accelerator = button(group, "Accelerator", "GAS", {1, 0}, {-100, 140}, {140, 200}, Palette::go, Key::Up, Key::W);
  pressRelease(m->accelerator, gc, "RaceButtonPressed", "RaceButtonReleased");
  engine::bindGamepad(m->accelerator->gameObject(), engine::PadControl::Accelerate);
  m->brake = button(group, "Brake", "BRAKE", {1, 0}, {-270, 105}, {160, 130}, Palette::stop, Key::Down, Key::S);
  pressRelease(m->brake, gc, "ReverseButtonPressed", "ReverseButtonReleased");
  engine::bindGamepad(m->brake->gameObject(), engine::PadControl::Brake);
  m->handbrake = button(group, "HandBrake", "P", {1, 0}, {-270, 235}, {110, 80}, Palette::pad, Key::Space);
  pressRelease(m->handbrake, gc, "BreakButtonPressed", "BreakButtonReleased");
  engine::bindGamepad(m->handbrake->gameObject(), engine::PadControl::Handbrake);
  r.handBrake = &m->handbrake->gameObject();

  // The manual gear control (shown instead of the handbrake with a manual transmission).
  r.gearBox = &panel(group, "Gear Box", {1, 0}, {-420, 140}, {100, 190}, Palette::pad, 16)->gameObject();
  Button* drive = button(r.gearBox, "Drive", "D", {0.5f, 0.5f}, {0, 45}, {76, 70}, Palette::neutral, Key::G);
  pressRelease(drive, gc, "DriveGearPress", "ButtonReleased");
  Button* reverse = button(r.gearBox, "Reverse", "R", {0.5f, 0.5f}, {0, -45}, {76, 70}, Palette::neutral, Key::B);
  pressRelease(reverse, gc, "ReverseGearPress", "ButtonReleased");
  // With a manual transmission the receiver backs up only in the gear chosen here.
  if (gc->vehiclecontrols) {
    drive->bind(ButtonEvent::Press, gc->vehiclecontrols, "selectDrive");
    reverse->bind(ButtonEvent::Press, gc->vehiclecontrols, "selectReverse");
  }

  m->left = button(group, "Left", "<", {0, 0}, {100, 110}, {140, 140}, Palette::pad, Key::Left, Key::A, 48);
  pressRelease(m->left, gc, "LeftButtonPressed", "LeftButtonReleased");
  engine::bindGamepad(m->left->gameObject(), engine::PadControl::Left);
  m->right = button(group, "Right", ">", {0, 0}, {260, 110}, {140, 140}, Palette::pad, Key::Right, Key::D, 48);
  pressRelease(m->right, gc, "RightButtonPressed", "RightButtonReleased");
  engine::bindGamepad(m->right->gameObject(), engine::PadControl::Right);

  GameObject* wheel = box(group, "Steering Wheel", {0, 0}, {180, 160}, {250, 250});
  auto* rim = wheel->addComponent<engine::Image>();
  rim->color = {0.12f, 0.13f, 0.16f, 0.75f};
  rim->cornerRadius = 125;
  panel(wheel, "Hub", {0.5f, 0.5f}, {}, {90, 90}, {0.3f, 0.32f, 0.36f, 0.9f}, 45);
  panel(wheel, "Spoke", {0.5f, 0.5f}, {0, 62}, {22, 110}, {0.9f, 0.9f, 0.9f, 0.85f}, 6);
  // The game's wheel steers through the package's mobile controls (right − left + wheel +
  // tilt) and is what the standard vehicle input reads under wheel steering.
  auto* steering = wheel->addComponent<level::SteeringWheel>();
  steering->UI_Element = wheel;
  m->steeringWheel = wheel;
  m->wheelValue = [&e = *wheel->engine()] { return level::SteeringWheel::activeValue(e); };

  Button* horn = button(group, "Horn", "HORN", {1, 0}, {-100, 300}, {120, 76}, Palette::neutral, Key::H);
  engine::bindGamepad(horn->gameObject(), engine::PadControl::Horn);
  pressRelease(horn, gc, "HornBtnClick", "HornBtnOff");

  // Indicators and hazard lights, each with its lit overlay.
  const Vec2 size{76, 60};
  Button* left = button(group, "Left Signal", "<<", {0.5f, 1}, {-110, -150}, size, Palette::pad, Key::Q);
  left->bind(ButtonEvent::Click, gc, "leftSignal");
  r.leftLit = litOverlay(left, size);
  Button* hazard = button(group, "Hazard", "/!\\", {0.5f, 1}, {0, -150}, size, Palette::pad, Key::F);
  hazard->bind(ButtonEvent::Click, gc, "ParkingSignal");
  r.hazardLit = litOverlay(hazard, size);
  Button* right = button(group, "Right Signal", ">>", {0.5f, 1}, {110, -150}, size, Palette::pad, Key::E);
  right->bind(ButtonEvent::Click, gc, "rightSignal");
  r.rightLit = litOverlay(right, size);
  // The lit overlays sit above their captions.
  for (GameObject* lit : {r.leftLit, r.hazardLit, r.rightLit})
    label(lit, "Label", {0.5f, 0.5f}, {}, size, lit == r.hazardLit ? "/!\\" : lit == r.leftLit ? "<<" : ">>", 26, true)
        ->color = {0.1f, 0.1f, 0.1f, 1};

  // Bus door and the passengers' speed-up, for levels with passengers.
  Button* door = button(group, "Bus Door", "DOOR", {1, 0}, {-450, 320}, {120, 76}, Palette::neutral, Key::N);
  door->bind(ButtonEvent::Click, gc, "BusDoor");
  r.busDoor = &door->gameObject();
  r.busDoor->setActive(false);
  Button* speedUp = button(group, "Speed Up", ">>>", {1, 0}, {-450, 320}, {120, 76}, Palette::neutral, Key::N);
  speedUp->bind(ButtonEvent::Press, gc, "FastForward", 3.0f);
  speedUp->bind(ButtonEvent::Release, gc, "FastForward", 1.0f);
  r.speedUp = &speedUp->gameObject();
  r.speedUp->setActive(false);
}

void buildTopBar(GameObject* hud, LevelRefs& r) {
  level::GameControl* gc = r.control;
  Button* pause = button(hud, "Pause Button", "II", {0, 1}, {60, -50}, {80, 70}, Palette::panel, Key::P, Key::Count, 32);
  engine::bindGamepad(pause->gameObject(), engine::PadControl::Pause);
  pause->bind(ButtonEvent::Click, gc, "PauseButtonClicked");

  GameObject* cashBox = &panel(hud, "Cash", {0, 1}, {240, -50}, {240, 64}, Palette::panel, 14)->gameObject();
  panel(cashBox, "Coin", {0, 0.5f}, {34, 0}, {40, 40}, Palette::accent, 20);
  r.cash = label(cashBox, "Cash Text", {0.5f, 0.5f}, {22, 0}, {170, 56}, "0", 30, true);

  // Radio and camera sit under the map, clear of the fuel panel at the top.
  Button* radio = button(hud, "Radio", "RADIO", {1, 1}, {-65, -340}, {100, 60}, Palette::panel, Key::R, Key::Count, 22);
  radio->bind(ButtonEvent::Click, gc, "radiobtn");
  Button* cam = button(hud, "Camera Button", "CAM", {1, 1}, {-175, -340}, {100, 60}, Palette::panel, Key::C, Key::Count, 22);
  engine::bindGamepad(cam->gameObject(), engine::PadControl::Camera);
  pressRelease(cam, gc, "CameraSwitchPressed", "CameraSwitchReleased");
  cam->bind(ButtonEvent::Click, r.cameras, "CamBtnClick");

  // The corner map's frame; its camera draws inside it.
  r.miniMapFrame = &panel(hud, "MiniMap Frame", {1, 1}, {-120, -130}, {216, 216}, Palette::panel, 10)->gameObject();
  Button* map = button(hud, "Map Button", "MAP", {1, 1}, {-120, -272}, {120, 56}, Palette::panel, Key::M);
  engine::bindGamepad(map->gameObject(), engine::PadControl::Map);
  map->bind(ButtonEvent::Click, r.map, "zoom");

  // The fuel panel: the bar, its percentage, the seconds of the countdown.
  GameObject* fuel = &panel(hud, "Fuel Panel", {0.5f, 1}, {0, -60}, {460, 74}, Palette::panel, 16)->gameObject();
  r.fuelPanel = fuel;
  label(fuel, "Caption", {0, 0.5f}, {48, 0}, {80, 40}, "FUEL", 22, true)->color = Palette::accent;
  panel(fuel, "Bar Back", {0.5f, 0.5f}, {-10, 0}, {250, 26}, {0.2f, 0.22f, 0.26f, 1}, 13);
  GameObject* barObject = fuel->addChild("Bar");
  barObject->addComponent<engine::RectTransform>()->setCentered({-10, 0}, {250, 26});
  auto* fill = panel(barObject, "Fill", {0.5f, 0.5f}, {}, {250, 26}, {0.2f, 0.85f, 0.35f, 1}, 13);
  fill->fillMethod = engine::FillMethod::Horizontal;
  auto* slider = barObject->addComponent<engine::Slider>();
  slider->minValue = 0;
  slider->maxValue = 100;
  slider->wholeNumbers = true;
  slider->interactable = false;
  slider->fillImage = fill;
  slider->setValueWithoutNotify(0);
  r.fuelBar = slider;
  r.percent = label(fuel, "Percent", {1, 0.5f}, {-62, 0}, {110, 40}, "0 %", 26, true);
  r.seconds = label(fuel, "Seconds", {1, 0}, {-62, -12}, {110, 20}, "", 14);
  addPanelAnimator(fuel);

  // The parking bar of passenger stations (a fill; empty while driving).
  auto* parking = panel(hud, "Parking Bar", {0.5f, 1}, {0, -120}, {300, 14}, Palette::go, 7);
  parking->fillMethod = engine::FillMethod::Horizontal;
  parking->setFillAmount(0);
  r.parkingBar = &parking->gameObject();

  // Speedometer: a dial, a needle turning one degree per km/h, the number below.
  GameObject* dial = &panel(hud, "Speedometer", {0.5f, 0}, {0, 100}, {180, 180}, Palette::panel, 90)->gameObject();
  GameObject* needle = box(dial, "Needle", {0.5f, 0.5f}, {0, 0}, {8, 74});
  needle->getComponent<engine::RectTransform>()->pivot = {0.5f, 0};
  r.needle = needle->addComponent<engine::Image>();
  r.needle->color = Palette::accent;
  r.needle->raycastTarget = false;
  panel(dial, "Cap", {0.5f, 0.5f}, {}, {22, 22}, {0.85f, 0.85f, 0.85f, 1}, 11);
  r.speedText = label(dial, "Speed Text", {0.5f, 0.5f}, {0, -45}, {120, 40}, "0", 32, true);
  label(dial, "Unit", {0.5f, 0.5f}, {0, -70}, {120, 24}, "km/h", 16);
}

}  // namespace

void buildHud(LevelRefs& r) {
  r.hud = canvas(*r.scene, "HUD Canvas", 0);
  buildDrivingControls(r.hud, r);
  buildTopBar(r.hud, r);
}

void buildDialogs(LevelRefs& r) {
  GameObject* c = canvas(*r.scene, "Dialog Canvas", 10);
  level::GameControl* gc = r.control;
  auto add = [&](Dialog& d, const char* name, const char* caption, Vec2 at, engine::Color colour, Key key,
                 const char* op) {
    Button* b = button(d.panel, name, caption, {0.5f, 0}, at, {170, 64}, colour, key);
    b->bind(ButtonEvent::Click, gc, op);
    return b;
  };

  // The two dialogs of the level's start sit high, leaving the truck in view below them.
  Dialog objective = dialog(c, "Objective Dialog", "OBJECTIVE", "", {680, 280}, {0, 150});
  add(objective, "OK", "OK", {0, 50}, Palette::go, Key::Enter, "objectiveok");
  r.objective = objective.root;

  Dialog choice = dialog(c, "Control Dialog", "CHOOSE CONTROLS", "How do you want to steer?", {700, 280}, {0, 150});
  add(choice, "Tilt", "TILT", {-210, 50}, Palette::neutral, Key::F1, "TiltControl");
  add(choice, "Wheel", "WHEEL", {0, 50}, Palette::neutral, Key::F2, "SteeringControl");
  add(choice, "Buttons", "BUTTONS", {210, 50}, Palette::go, Key::Enter, "ButtonControl");
  r.controlChoice = choice.root;

  Dialog pause = dialog(c, "Pause Dialog", "PAUSED", "", {760, 380});
  // The keyboard's shortcuts, for players without a touch screen.
  label(pause.panel, "Keys", {0.5f, 0.5f}, {0, 40}, {700, 30},
        "W / S  gas, brake     A / D  steer     Space  handbrake     P  pause", 19);
  label(pause.panel, "More Keys", {0.5f, 0.5f}, {0, 5}, {700, 30},
        "Q / E  indicators     F  hazard     H  horn     R  radio     C  camera     M  map", 19);
  add(pause, "Resume", "RESUME", {-200, 60}, Palette::go, Key::Enter, "ResumeButtonClicked");
  add(pause, "Restart", "RESTART", {0, 60}, Palette::neutral, Key::F2, "RestartButtonClicked");
  add(pause, "Main Menu", "MENU", {200, 60}, Palette::neutral, Key::F3, "MainMenuClicked");
  r.pause = pause.root;

  Dialog fuel = dialog(c, "Fuel Dialog", "LOW FUEL", "Watch a video to refill the tank?");
  add(fuel, "Watch Video", "WATCH", {-100, 60}, Palette::go, Key::Enter, "FuelWatchVideo");
  add(fuel, "No", "NO", {100, 60}, Palette::stop, Key::F3, "FuelDialogeNo");
  r.fuelShort = fuel.root;

  Dialog complete = dialog(c, "Level Complete Dialog", "LEVEL COMPLETE", "+2000 cash");
  add(complete, "Next", "NEXT", {-200, 60}, Palette::go, Key::Enter, "NextLevelButtonClicked");
  add(complete, "Restart", "RESTART", {0, 60}, Palette::neutral, Key::F2, "LevelCompleteRestart");
  add(complete, "Main Menu", "MENU", {200, 60}, Palette::neutral, Key::F3, "MainMenuClicked");
  r.complete = complete.root;

  Dialog fail = dialog(c, "Level Fail Dialog", "LEVEL FAILED", "Drive carefully next time.");
  add(fail, "Restart", "RESTART", {-100, 60}, Palette::go, Key::Enter, "RestartButtonClicked");
  add(fail, "Main Menu", "MENU", {100, 60}, Palette::neutral, Key::F3, "MainMenuClicked");
  r.fail = fail.root;

  Dialog timeUp = dialog(c, "Time Up Dialog", "TIME UP", "The tank ran dry.");
  add(timeUp, "Restart", "RESTART", {0, 60}, Palette::go, Key::Enter, "RestartButtonClicked");
  r.timeUp = timeUp.root;

  // Shown over the completion dialog, so its keys differ from the completion's.
  Dialog rate = dialog(c, "Rate Us Dialog", "ENJOYING HAULWISE?", "Tell us with a rating.", {600, 320});
  add(rate, "Like", "I LIKE IT", {-100, 50}, Palette::go, Key::F1, "RateUs_IlikeIt");
  add(rate, "Not Now", "NOT NOW", {100, 50}, Palette::neutral, Key::Tab, "RateUs_NotNow");
  r.rateUs = rate.root;

  // The full-screen map's close button and hint.
  Button* close = button(c, "Close Map", "CLOSE", {1, 1}, {-110, -50}, {150, 64}, Palette::stop, Key::M);
  close->bind(ButtonEvent::Click, r.map, "Cancle");
  r.mapCancel = &close->gameObject();
  r.mapCancel->setActive(false);
  r.mapHint = &label(c, "Map Hint", {0.5f, 0}, {0, 40}, {900, 40},
                     "The green column marks where the tanker must go.", 24)
                   ->gameObject();
  r.mapHint->setActive(false);
}

}  // namespace scenes::levelparts
