// The level's canvases: the driving HUD and the dialogs, with every button bound to its
// handler through the components' describe tables.
#include "scenes/level_scene.h"
#include "platform/engine/source_location.h"
#include <string>

#include "front-end/menu_widgets.h"
#include "game-state/sound_manager.h"
#include "level/camera_controller.h"
#include "level/cash_count_up.h"
#include "level/fuel_level_colour.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/gear_box_display.h"
#include "level/map_manager.h"
#include "level/steering_wheel.h"
#include "level/target_hint.h"
#include "level/target_pointer.h"
#include "monetisation/mrec_guard.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/pad_controls.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/save_notice.h"
#include "platform/ui/slider.h"
#include "platform/ui/tap_hole.h"
#include "platform/ui/widgets.h"
#include "scenes/level_scene_parts.h"

namespace scenes::levelparts {

using ui::Button;
using ui::ButtonEvent;
using engine::GameObject;
using engine::Key;
using engine::Vec2;
using engine::Vec3;
namespace palette = ui::palette;

namespace {

GameObject* canvas(engine::Scene& scene, const char* name, int order) {
  GameObject* c = scene.createObject(name);
  ui::makeCanvas(*c, order);
  return c;
}

GameObject* litOverlay(Button* b, Vec2 size) {
  GameObject* lit = &ui::panel(&b->gameObject(), {.name = "Lit", .size = size, .color = palette::lit,
                                                  .cornerRadius = size.y * 0.22f, .raycastTarget = false})
                         ->gameObject();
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

// Cuts a hole for the screen's top-left `corner` in a dialog's backdrop: taps there reach the
// HUD beneath.
void leaveCornerInReach(const ui::Dialog& d, Vec2 corner) {
  ui::element(d.root,
              {.name = "Pause Hole", .anchor = ui::kTopLeft, .pivot = ui::kTopLeft, .size = corner})
      ->addComponent<ui::TapHole>();
}

// The HUD's buttons: corners rounded by their size, captions at 26 canvas units.
constexpr float kRound = ui::kRoundBySize;
constexpr int kCaption = 26;

// Room the ads keep (canvas units). The banner runs along the bottom: nothing the player
// presses or reads sits in the strip below kAboveBanner, whatever the window's width. The
// medium rectangle stands at the left edge's middle (kMRecSize, up to x 300, y 235..485 of
// 720): the left-hand controls stay under it, the wheel right of it, and the dialogs shift
// right by kDialogShift so that their texts and buttons start beyond it.
constexpr float kAboveBanner = ads::kBannerSize.y + 10;  // 90: the lowest edge of a control
constexpr float kDialogShift = 54;
// The pause button sits in the HUD's top-left corner; the control choice leaves this much of
// that corner in reach (canvas units), so a player may pause before choosing.
constexpr Vec2 kPauseAt{60, -50};
constexpr Vec2 kPauseSize{80, 70};
constexpr Vec2 kPauseCorner{110, 90};

void buildDrivingControls(GameObject* hud, LevelRefs& r) {
  GameObject* group = ui::element(hud, {.name = "Vehicle Controls", .stretch = true});
  r.vehicleControls = group;
  auto* m = group->addComponent<carcontroller::MobileControls>();
  level::GameControl* gc = r.control;

  m->accelerator = ui::button(group, {.name = "Accelerator", .text = "GAS", .anchor = ui::kBottomRight,
                                      .at = {-100, kAboveBanner + 100}, .size = {140, 200}, .color = palette::go,
                                      .cornerRadius = kRound, .fontSize = kCaption, .key = Key::Up, .altKey = Key::W});
  ui::pressAndRelease(m->accelerator, gc, "RaceButtonPressed", "RaceButtonReleased");
  ui::bindGamepad(m->accelerator->gameObject(), ui::PadControl::Accelerate);
  m->brake = ui::button(group, {.name = "Brake", .text = "BRAKE", .anchor = ui::kBottomRight,
                                .at = {-270, kAboveBanner + 70},
                                .size = {160, 130}, .color = palette::stop, .cornerRadius = kRound,
                                .fontSize = kCaption, .key = Key::Down, .altKey = Key::S});
  ui::pressAndRelease(m->brake, gc, "ReverseButtonPressed", "ReverseButtonReleased");
  ui::bindGamepad(m->brake->gameObject(), ui::PadControl::Brake);
  m->handbrake = ui::button(group, {.name = "HandBrake", .text = "P", .anchor = ui::kBottomRight, .at = {-270, 280},
                                    .size = {110, 80}, .color = palette::pad, .cornerRadius = kRound,
                                    .fontSize = kCaption, .key = Key::Space});
  ui::pressAndRelease(m->handbrake, gc, "BreakButtonPressed", "BreakButtonReleased");
  ui::bindGamepad(m->handbrake->gameObject(), ui::PadControl::Handbrake);
  r.handBrake = &m->handbrake->gameObject();

  // The manual gear control (shown instead of the handbrake with a manual transmission).
  r.gearBox = &ui::panel(group, {.name = "Gear Box", .anchor = ui::kBottomRight, .at = {-420, kAboveBanner + 100},
                                 .size = {100, 190},
                                 .color = palette::pad, .cornerRadius = 16, .raycastTarget = false})
                   ->gameObject();
  Button* drive = ui::button(r.gearBox, {.name = "Drive", .text = "D", .at = {0, 45}, .size = {76, 70},
                                         .color = palette::neutral, .cornerRadius = kRound, .fontSize = kCaption,
                                         .key = Key::G});
  ui::pressAndRelease(drive, gc, "DriveGearPress", "ButtonReleased");
  Button* reverse = ui::button(r.gearBox, {.name = "Reverse", .text = "R", .at = {0, -45}, .size = {76, 70},
                                           .color = palette::neutral, .cornerRadius = kRound, .fontSize = kCaption,
                                           .key = Key::B});
  ui::pressAndRelease(reverse, gc, "ReverseGearPress", "ButtonReleased");
  // With this gear box the brake only brakes: say how to back up (R is the radio's key).
  ui::label(r.gearBox, {.name = "Reverse Hint", .anchor = ui::kTop, .pivot = ui::kBottom, .at = {0, 6},
                        .size = {260, 26}, .text = "Reverse: R (key B), then GAS", .fontSize = 16, .bold = true});
  // With a manual transmission the receiver backs up only in the gear chosen here.
  if (gc->vehiclecontrols) {
    drive->bind(ButtonEvent::Press, gc->vehiclecontrols, "selectDrive");
    reverse->bind(ButtonEvent::Press, gc->vehiclecontrols, "selectReverse");
  }
  auto* gears = r.gearBox->addComponent<level::GearBoxDisplay>();
  gears->input = gc->vehiclecontrols;
  gears->drive = drive->getComponent<ui::Image>();
  gears->reverse = reverse->getComponent<ui::Image>();

  m->left = ui::button(group, {.name = "Left", .text = "<", .anchor = ui::kBottomLeft, .at = {100, kAboveBanner + 70},
                               .size = {140, 140}, .color = palette::pad, .cornerRadius = kRound, .fontSize = 48,
                               .key = Key::Left, .altKey = Key::A});
  ui::pressAndRelease(m->left, gc, "LeftButtonPressed", "LeftButtonReleased");
  ui::bindGamepad(m->left->gameObject(), ui::PadControl::Left);
  m->right = ui::button(group, {.name = "Right", .text = ">", .anchor = ui::kBottomLeft, .at = {260, kAboveBanner + 70},
                                .size = {140, 140}, .color = palette::pad, .cornerRadius = kRound, .fontSize = 48,
                                .key = Key::Right, .altKey = Key::D});
  ui::pressAndRelease(m->right, gc, "RightButtonPressed", "RightButtonReleased");
  ui::bindGamepad(m->right->gameObject(), ui::PadControl::Right);
  // Under tilt the arrows, A/D and the d-pad still steer, through two small clear buttons
  // where the left and right ones stand; a dialog over them gives the arrows back to the focus.
  GameObject* tiltKeys = ui::element(group, {.name = "Tilt Keys", .stretch = true});
  for (bool leftKey : {true, false}) {
    Button* key = ui::button(tiltKeys, {.name = leftKey ? "Tilt Left" : "Tilt Right", .anchor = ui::kBottomLeft,
                                        .at = {leftKey ? 100.0f : 260.0f, kAboveBanner + 70}, .size = {28, 40},
                                        .color = {0, 0, 0, 0}, .key = leftKey ? Key::Left : Key::Right,
                                        .altKey = leftKey ? Key::A : Key::D});
    ui::pressAndRelease(key, gc, leftKey ? "LeftButtonPressed" : "RightButtonPressed",
                        leftKey ? "LeftButtonReleased" : "RightButtonReleased");
    // The d-pad steers as the arrows do; the stick is the device's tilt in this mode.
    ui::bindGamepad(key->gameObject(), leftKey ? ui::PadControl::Left : ui::PadControl::Right);
    key->getComponent<ui::KeyShortcut>()->padAxis = ui::PadAxis::None;
  }
  m->tiltKeys = tiltKeys;
  tiltKeys->setActive(false);

  GameObject* wheel = &ui::panel(group, {.name = "Steering Wheel", .anchor = ui::kBottomLeft,
                                         .at = {440, kAboveBanner + 105},
                                         .size = {210, 210}, .color = palette::wheelRim, .cornerRadius = 105})
                           ->gameObject();
  ui::panel(wheel, {.name = "Hub", .size = {76, 76}, .color = {0.3f, 0.32f, 0.36f, 0.9f}, .cornerRadius = 38,
                    .raycastTarget = false});
  ui::panel(wheel, {.name = "Spoke", .at = {0, 52}, .size = {20, 92}, .color = palette::wheelSpoke,
                    .cornerRadius = 6, .raycastTarget = false});
  // The game's wheel steers through the package's mobile controls (right − left + wheel +
  // tilt) and is what the standard vehicle input reads under wheel steering.
  auto* steering = wheel->addComponent<level::SteeringWheel>();
  steering->UI_Element = wheel;
  // The steering keys while the wheel steers: two small buttons at the hub, where a finger
  // does not turn the wheel anyway; the left and right buttons that hold them otherwise
  // are hidden in this mode.
  steering->leftKeys = ui::button(wheel, {.name = "Turn Left", .at = {-14, 0}, .size = {28, 40},
                                          .color = {0, 0, 0, 0}, .key = Key::Left, .altKey = Key::A});
  ui::bindGamepad(steering->leftKeys->gameObject(), ui::PadControl::Left);
  steering->rightKeys = ui::button(wheel, {.name = "Turn Right", .at = {14, 0}, .size = {28, 40},
                                           .color = {0, 0, 0, 0}, .key = Key::Right, .altKey = Key::D});
  ui::bindGamepad(steering->rightKeys->gameObject(), ui::PadControl::Right);
  m->steeringWheel = wheel;
  m->wheelValue = [&e = *wheel->engine()] { return level::SteeringWheel::activeValue(e); };

  Button* horn = ui::button(group, {.name = "Horn", .text = "HORN", .anchor = ui::kBottomRight, .at = {-290, 370},
                                    .size = {120, 76}, .color = palette::neutral, .cornerRadius = kRound,
                                    .fontSize = kCaption, .key = Key::H});
  ui::bindGamepad(horn->gameObject(), ui::PadControl::Horn);
  ui::pressAndRelease(horn, gc, "HornBtnClick", "HornBtnOff");

  // Indicators and hazard lights, each with its lit overlay (whose caption sits above the
  // button's own).
  const Vec2 size{76, 60};
  auto signal = [&](const char* name, const char* text, float x, Key key, const char* op,
                    engine::SourceLocation where = engine::SourceLocation::current()) {
    Button* b = ui::button(group, {.name = name, .text = text, .anchor = ui::kTop, .at = {x, -150}, .size = size,
                                   .color = palette::pad, .cornerRadius = kRound, .fontSize = kCaption, .key = key});
    b->bind(ButtonEvent::Click, gc, op, {}, where);
    return litOverlay(b, size);
  };
  r.leftLit = signal("Left Signal", "<<", -110, Key::Q, "leftSignal");
  r.hazardLit = signal("Hazard", "/!\\", 0, Key::F, "ParkingSignal");
  r.rightLit = signal("Right Signal", ">>", 110, Key::E, "rightSignal");
  for (GameObject* lit : {r.leftLit, r.hazardLit, r.rightLit})
    ui::label(lit, {.name = "Label", .size = size, .text = lit == r.hazardLit ? "/!\\" : lit == r.leftLit ? "<<" : ">>",
                    .fontSize = kCaption, .bold = true, .color = {0.1f, 0.1f, 0.1f, 1}});

  // Bus door and the passengers' speed-up, for levels with passengers.
  Button* door = ui::button(group, {.name = "Bus Door", .text = "DOOR", .anchor = ui::kBottomRight, .at = {-450, 330},
                                    .size = {120, 76}, .color = palette::neutral, .cornerRadius = kRound,
                                    .fontSize = kCaption, .key = Key::N});
  door->bind(ButtonEvent::Click, gc, "BusDoor");
  r.busDoor = &door->gameObject();
  r.busDoor->setActive(false);
  Button* speedUp = ui::button(group, {.name = "Speed Up", .text = ">>>", .anchor = ui::kBottomRight,
                                       .at = {-450, 330}, .size = {120, 76}, .color = palette::neutral,
                                       .cornerRadius = kRound, .fontSize = kCaption, .key = Key::N});
  speedUp->bind(ButtonEvent::Press, gc, "FastForward", 3.0f);
  speedUp->bind(ButtonEvent::Release, gc, "FastForward", 1.0f);
  r.speedUp = &speedUp->gameObject();
  r.speedUp->setActive(false);
}

void buildTopBar(GameObject* hud, LevelRefs& r) {
  level::GameControl* gc = r.control;
  Button* pause = ui::button(hud, {.name = "Pause Button", .text = "II", .anchor = ui::kTopLeft, .at = kPauseAt,
                                   .size = kPauseSize, .color = palette::glass, .cornerRadius = kRound, .fontSize = 32,
                                   .key = Key::P});
  ui::bindGamepad(pause->gameObject(), ui::PadControl::Pause);
  pause->bind(ButtonEvent::Click, gc, "PauseButtonClicked");

  GameObject* cashBox = &ui::panel(hud, {.name = "Cash", .anchor = ui::kTopLeft, .at = {240, -50}, .size = {240, 64},
                                         .color = palette::glass, .cornerRadius = 14, .raycastTarget = false})
                             ->gameObject();
  ui::panel(cashBox, {.name = "Coin", .anchor = ui::kLeft, .at = {34, 0}, .size = {40, 40}, .color = palette::accent,
                      .cornerRadius = 20, .raycastTarget = false});
  r.cash = ui::label(cashBox, {.name = "Cash Text", .at = {22, 0}, .size = {170, 56}, .text = "0", .fontSize = 30,
                               .bold = true});
  // Stop levels count their passengers beside the cash.
  r.passengerBox = &ui::panel(hud, {.name = "Passenger Count", .anchor = ui::kTopLeft, .at = {290, -108},
                                    .size = {200, 40}, .color = palette::glass, .cornerRadius = 12,
                                    .raycastTarget = false})
                        ->gameObject();
  r.passengerText = ui::label(r.passengerBox, {.name = "Count", .size = {190, 36}, .text = "", .fontSize = 22,
                                               .bold = true});
  r.passengerBox->setActive(false);

  // The level's clock, between the fuel panel and the map.
  GameObject* clockBox = &ui::panel(hud, {.name = "Clock", .anchor = ui::kTopRight, .at = {-320, -50},
                                          .size = {130, 56}, .color = palette::glass, .cornerRadius = 14,
                                          .raycastTarget = false})
                              ->gameObject();
  r.clockText = ui::label(clockBox, {.name = "Clock Text", .size = {120, 48}, .text = "00:00", .fontSize = 30,
                                     .bold = true});

  // Radio and camera sit under the map, clear of the fuel panel at the top.
  Button* radio = ui::button(hud, {.name = "Radio", .text = "RADIO", .anchor = ui::kTopRight, .at = {-65, -340},
                                   .size = {100, 60}, .color = palette::glass, .cornerRadius = kRound, .fontSize = 22,
                                   .key = Key::R});
  radio->bind(ButtonEvent::Click, gc, "radiobtn");
  Button* cam = ui::button(hud, {.name = "Camera Button", .text = "CAM", .anchor = ui::kTopRight, .at = {-175, -340},
                                 .size = {100, 60}, .color = palette::glass, .cornerRadius = kRound, .fontSize = 22,
                                 .key = Key::C});
  ui::bindGamepad(cam->gameObject(), ui::PadControl::Camera);
  ui::pressAndRelease(cam, gc, "CameraSwitchPressed", "CameraSwitchReleased");
  cam->bind(ButtonEvent::Click, r.cameras, "CamBtnClick");

  // The corner map's frame; its camera draws inside it.
  r.miniMapFrame = &ui::panel(hud, {.name = "MiniMap Frame", .anchor = ui::kTopRight, .at = {-120, -130},
                                    .size = {216, 216}, .color = palette::glass, .cornerRadius = 10,
                                    .raycastTarget = false})
                        ->gameObject();
  Button* map = ui::button(hud, {.name = "Map Button", .text = "MAP", .anchor = ui::kTopRight, .at = {-120, -272},
                                 .size = {120, 56}, .color = palette::glass, .cornerRadius = kRound,
                                 .fontSize = kCaption, .key = Key::M});
  ui::bindGamepad(map->gameObject(), ui::PadControl::Map);
  map->bind(ButtonEvent::Click, r.map, "zoom");

  // The fuel panel: the bar, its percentage, the seconds of the countdown.
  GameObject* fuel = &ui::panel(hud, {.name = "Fuel Panel", .anchor = ui::kTop, .at = {0, -60}, .size = {460, 74},
                                      .color = palette::glass, .cornerRadius = 16, .raycastTarget = false})
                          ->gameObject();
  r.fuelPanel = fuel;
  r.fuelCaption = ui::label(fuel, {.name = "Caption", .anchor = ui::kLeft, .at = {60, 0}, .size = {110, 40},
                                    .text = "FUEL", .fontSize = 20, .bold = true, .color = palette::accent});
  ui::panel(fuel, {.name = "Bar Back", .at = {4, 0}, .size = {226, 26}, .color = {0.2f, 0.22f, 0.26f, 1},
                   .cornerRadius = 13, .raycastTarget = false});
  GameObject* barObject = ui::element(fuel, {.name = "Bar", .at = {4, 0}, .size = {226, 26}});
  auto* fill = ui::panel(barObject, {.name = "Fill", .size = {226, 26}, .color = {0.2f, 0.85f, 0.35f, 1},
                                     .cornerRadius = 13, .raycastTarget = false});
  fill->fillMethod = ui::FillMethod::Horizontal;
  auto* slider = barObject->addComponent<ui::Slider>();
  slider->minValue = 0;
  slider->maxValue = 100;
  slider->wholeNumbers = true;
  slider->interactable = false;
  slider->fillImage = fill;
  slider->setValueWithoutNotify(0);
  barObject->addComponent<level::FuelLevelColour>()->bar = slider;
  r.fuelBar = slider;
  r.percent = ui::label(fuel, {.name = "Percent", .anchor = ui::kRight, .at = {-62, 0}, .size = {110, 40},
                               .text = "0 %", .fontSize = 26, .bold = true});
  r.seconds = ui::label(fuel, {.name = "Seconds", .anchor = ui::kBottomRight, .at = {-62, -12}, .size = {110, 20},
                               .fontSize = 14});
  addPanelAnimator(fuel);

  // The parking bar of passenger stations (a fill; empty while driving).
  auto* parking = ui::panel(hud, {.name = "Parking Bar", .anchor = ui::kTop, .at = {0, -120}, .size = {300, 14},
                                  .color = palette::go, .cornerRadius = 7, .raycastTarget = false});
  parking->fillMethod = ui::FillMethod::Horizontal;
  parking->setFillAmount(0);
  r.parkingBar = &parking->gameObject();
  barCaption(r.parkingBar, kParkingCaption);
  r.parkingBars.push_back(parking);
  r.parkingBar->setActive(false);  // the station work shows it while it fills

  // The way to the target: an arrow (up: straight ahead) and the distance, top left under
  // the frame rate, clear of the medium rectangle below it.
  GameObject* way = &ui::panel(hud, {.name = "Target Pointer", .anchor = ui::kTopLeft, .pivot = ui::kTopLeft,
                                     .at = {16, -128}, .size = {200, 64}, .color = palette::glass,
                                     .cornerRadius = 14, .raycastTarget = false})
                         ->gameObject();
  GameObject* arrow = ui::element(way, {.name = "Arrow", .anchor = ui::kLeft, .at = {36, 0}, .size = {48, 48}});
  const engine::Color yellow{1, 0.85f, 0.1f, 1};
  ui::panel(arrow, {.name = "Shaft", .at = {0, -6}, .size = {8, 30}, .color = yellow, .raycastTarget = false});
  ui::panel(arrow, {.name = "Head Left", .at = {-7, 10}, .size = {7, 22}, .color = yellow, .raycastTarget = false})
      ->transform().setLocalEulerAngles({0, 0, -45});
  ui::panel(arrow, {.name = "Head Right", .at = {7, 10}, .size = {7, 22}, .color = yellow, .raycastTarget = false})
      ->transform().setLocalEulerAngles({0, 0, 45});
  auto* distance = ui::label(way, {.name = "Distance", .anchor = ui::kRight, .pivot = ui::kRight, .at = {-14, 0},
                                   .size = {120, 44}, .text = "0 m", .fontSize = 28, .bold = true,
                                   .alignment = ui::TextAlign::Right});
  // On an object of its own: it hides the panel while there is no target, and a hidden
  // object's components no longer update, so on the panel it could never show it again.
  r.targetPointer = hud->addChild("Target Way")->addComponent<level::TargetPointer>();
  r.targetPointer->panel = way;
  r.targetPointer->arrow = arrow;
  r.targetPointer->distanceText = distance;

  // The hint near the target, under the top bars; on an object of its own, as the pointer.
  GameObject* hintBox = &ui::panel(hud, {.name = "Target Hint", .anchor = ui::kTop, .at = {0, -262}, .size = {420, 50},
                                         .color = palette::glass, .cornerRadius = 14, .raycastTarget = false})
                             ->gameObject();
  r.hint = hud->addChild("Target Hint Line")->addComponent<level::TargetHint>();
  r.hint->panel = hintBox;
  r.hint->text = ui::label(hintBox, {.name = "Hint Text", .size = {410, 44}, .text = "", .fontSize = 28, .bold = true,
                                     .color = palette::accent});
  hintBox->setActive(false);

  // Speedometer: a dial, a needle turning one degree per km/h, the number below.
  GameObject* dial = &ui::panel(hud, {.name = "Speedometer", .anchor = ui::kBottom, .at = {0, kAboveBanner + 100},
                                      .size = {180, 180},
                                      .color = palette::glass, .cornerRadius = 90, .raycastTarget = false})
                          ->gameObject();
  r.needle = ui::panel(dial, {.name = "Needle", .pivot = ui::kBottom, .size = {8, 74}, .color = palette::accent,
                              .raycastTarget = false});
  ui::panel(dial, {.name = "Cap", .size = {22, 22}, .color = {0.85f, 0.85f, 0.85f, 1}, .cornerRadius = 11,
                   .raycastTarget = false});
  r.speedText = ui::label(dial, {.name = "Speed Text", .at = {0, -45}, .size = {120, 40}, .text = "0", .fontSize = 32,
                                 .bold = true});
  ui::label(dial, {.name = "Unit", .at = {0, -70}, .size = {120, 24}, .text = "km/h", .fontSize = 16});
}

}  // namespace

void barCaption(GameObject* bar, const char* text) {
  ui::label(bar, {.name = "Caption", .anchor = ui::kLeft, .pivot = ui::kRight, .at = {-12, 0}, .size = {140, 30},
                  .text = text, .fontSize = 22, .bold = true, .color = palette::accent,
                  .alignment = ui::TextAlign::Right});
}

void buildHud(LevelRefs& r) {
  r.hud = canvas(*r.scene, "HUD Canvas", 0);
  // Every HUD button has its key; the arrows and Space drive instead of moving a focus.
  r.hud->getComponent<ui::Canvas>()->takesFocus = false;
  buildDrivingControls(r.hud, r);
  buildTopBar(r.hud, r);
  frontend::widgets::frameRateCorner(r.hud, {16, -96});  // under the pause button and the cash
}

void buildDialogs(LevelRefs& r) {
  GameObject* c = canvas(*r.scene, "Dialog Canvas", 10);
  level::GameControl* gc = r.control;
  // The level's dialogs leave the city in view: a light shade, a see-through box.
  auto dialog = [c](ui::DialogDef def) {
    def.shade = palette::dim;
    def.boxName = "Panel";
    def.boxColor = palette::glass;
    def.cornerRadius = 22;
    def.titleColor = palette::accent;
    def.titleDrop = 44;
    def.messageRise = 10;
    def.at.x += kDialogShift;
    return ui::dialog(c, def);
  };
  // A dialog button along the box's bottom, calling the game control's `op` when clicked.
  // F3 belongs to the frame-rate display on every screen, so the dialogs leave for the menu
  // with L and say no with Tab; no key holds two buttons that are up at once.
  auto add = [gc](ui::Dialog& d, ui::ButtonDef def, const char* op,
                  engine::SourceLocation where = engine::SourceLocation::current()) {
    def.anchor = ui::kBottom;
    def.size = {170, 64};
    def.cornerRadius = kRound;
    def.fontSize = kCaption;
    Button* b = ui::button(d.box, def);
    // Keyboard and gamepad start on the dialog's main button (the one Enter presses), so the
    // first arrow moves between the dialog's own buttons.
    b->focusFirst = def.key == Key::Enter;
    b->bind(ButtonEvent::Click, gc, op, {}, where);
    // The handlers that shrink their button on the click; it comes back to full size.
    b->bind(ButtonEvent::Click, gc, "ButtonReleased");
    return b;
  };

  // The two dialogs of the level's start sit high, leaving the truck in view below them.
  // Wide enough, with a smaller type, for the longest task sentence (the delivery levels').
  ui::Dialog objective = dialog({.name = "Objective Dialog", .title = "OBJECTIVE", .message = "", .at = {0, 150},
                                 .size = {760, 280}});
  objective.message->fontSize = 24;
  add(objective, {.name = "OK", .text = "OK", .at = {0, 50}, .color = palette::go, .key = Key::Enter}, "objectiveok");
  r.objective = objective.root;

  ui::Dialog pause = dialog({.name = "Pause Dialog", .title = "PAUSED", .message = "", .size = {760, 380}});
  // The keyboard's shortcuts, for players without a touch screen.
  ui::label(pause.box, {.name = "Keys", .at = {0, 40}, .size = {700, 30},
                        .text = "W / S  gas, brake    A / D  steer    Space  handbrake    G / B  gear    P  pause",
                        .fontSize = 19});
  ui::label(pause.box, {.name = "More Keys", .at = {0, 5}, .size = {700, 30},
                        .text = "Q / E  indicators     F  hazard     H  horn     R  radio     C  camera     M  map",
                        .fontSize = 19});
  Button* resume = add(pause, {.name = "Resume", .text = "RESUME", .at = {-200, 60}, .color = palette::go,
                               .key = Key::Enter, .altKey = Key::P}, "ResumeButtonClicked");
  // The pause key and the pad's Start resume too: they toggle.
  ui::bindGamepad(resume->gameObject(), ui::PadControl::Pause);
  add(pause, {.name = "Restart", .text = "RESTART", .at = {0, 60}, .color = palette::neutral,
              .key = Key::F2}, "RestartButtonClicked");
  add(pause, {.name = "Main Menu", .text = "MENU", .at = {200, 60}, .color = palette::neutral,
              .key = Key::L}, "MainMenuClicked");
  r.pause = pause.root;

  // The control choice comes after the objective and may be made while paused: it lies over
  // the pause dialog and leaves the pause button in reach.
  ui::Dialog choice = dialog({.name = "Control Dialog", .title = "CHOOSE CONTROLS",
                              .message = "How do you want to steer?", .at = {0, 150}, .size = {700, 280}});
  add(choice, {.name = "Tilt", .text = "TILT", .at = {-210, 50}, .color = palette::neutral,
               .key = Key::F1}, "TiltControl");
  add(choice, {.name = "Wheel", .text = "WHEEL", .at = {0, 50}, .color = palette::neutral,
               .key = Key::F2}, "SteeringControl");
  add(choice, {.name = "Buttons", .text = "BUTTONS", .at = {210, 50}, .color = palette::go,
               .key = Key::Enter}, "ButtonControl");
  leaveCornerInReach(choice, kPauseCorner);
  r.controlChoice = choice.root;

  ui::Dialog fuel = dialog({.name = "Fuel Dialog", .title = "LOW FUEL",
                            .message = "Watch a video to refill the tank?", .size = {640, 360}});
  add(fuel, {.name = "Watch Video", .text = "WATCH", .at = {-100, 60}, .color = palette::go,
             .key = Key::Enter}, "FuelWatchVideo");
  add(fuel, {.name = "No", .text = "NO", .at = {100, 60}, .color = palette::stop, .key = Key::Tab}, "FuelDialogeNo");
  r.fuelShort = fuel.root;

  ui::Dialog complete = dialog({.name = "Level Complete Dialog", .title = "LEVEL COMPLETE", .message = "+2000 cash",
                                .size = {640, 360}});
  add(complete, {.name = "Next", .text = "NEXT", .at = {-200, 60}, .color = palette::go,
                 .key = Key::Enter}, "NextLevelButtonClicked");
  add(complete, {.name = "Restart", .text = "RESTART", .at = {0, 60}, .color = palette::neutral,
                 .key = Key::F2}, "LevelCompleteRestart");
  add(complete, {.name = "Main Menu", .text = "MENU", .at = {200, 60}, .color = palette::neutral,
                 .key = Key::L}, "MainMenuClicked");
  r.complete = complete.root;
  // The reward counts up onto the balance while the dialog shows.
  auto* count = complete.root->addComponent<level::CashCountUp>();
  count->reward = level::GameCompleteScript::kCompletionReward;
  count->dialogText = complete.message;
  count->hudText = r.cash;
  count->source = r.sound ? r.sound->uiSource : nullptr;
  count->coin = audio::AudioClip::loadIfPresent("coin");
  // Under the message, over the buttons.
  r.completeTime = ui::label(complete.box, {.name = "Time", .at = {0, -30}, .size = {560, 30}, .text = "",
                                            .fontSize = 22, .bold = true});
  r.completeBest = ui::label(complete.box, {.name = "Best", .at = {0, -60}, .size = {560, 30}, .text = "",
                                            .fontSize = 22, .color = palette::accent});

  ui::Dialog fail = dialog({.name = "Level Fail Dialog", .title = "LEVEL FAILED",
                            .message = "Drive carefully next time.", .size = {640, 360}});
  add(fail, {.name = "Restart", .text = "RESTART", .at = {-100, 60}, .color = palette::go,
             .key = Key::Enter}, "RestartButtonClicked");
  add(fail, {.name = "Main Menu", .text = "MENU", .at = {100, 60}, .color = palette::neutral,
             .key = Key::L}, "MainMenuClicked");
  r.fail = fail.root;
  r.failCause = ui::label(fail.box, {.name = "Cause", .at = {0, -40}, .size = {560, 40}, .fontSize = 26, .bold = true,
                                     .color = palette::accent});

  ui::Dialog timeUp = dialog({.name = "Time Up Dialog", .title = "TIME UP", .message = "The tank ran dry.",
                              .size = {640, 360}});
  add(timeUp, {.name = "Restart", .text = "RESTART", .at = {0, 60}, .color = palette::go,
               .key = Key::Enter}, "RestartButtonClicked");
  r.timeUp = timeUp.root;

  // Shown over the completion dialog, so its keys differ from the completion's.
  ui::Dialog rate = dialog({.name = "Rate Us Dialog", .title = "ENJOYING HAULWISE?",
                            .message = "Tell us with a rating.", .size = {600, 320}});
  add(rate, {.name = "Like", .text = "I LIKE IT", .at = {-100, 50}, .color = palette::go,
             .key = Key::F1}, "RateUs_IlikeIt");
  // Enter and Space press the focused "not now", so a player pressing on to the next level
  // never rates by mistake; the back key says not now too.
  add(rate, {.name = "Not Now", .text = "NOT NOW", .at = {100, 50}, .color = palette::neutral,
             .key = Key::Tab}, "RateUs_NotNow")->focusFirst = true;
  r.rateUs = rate.root;

  // The full-screen map's close button and hint.
  Button* close = ui::button(c, {.name = "Close Map", .text = "CLOSE", .anchor = ui::kTopRight, .at = {-110, -50},
                                 .size = {150, 64}, .color = palette::stop, .cornerRadius = kRound,
                                 .fontSize = kCaption, .key = Key::M});
  close->bind(ButtonEvent::Click, r.map, "Cancle");
  r.mapCancel = &close->gameObject();
  r.mapCancel->setActive(false);
  // On a dark strip of its own: the map beneath is mostly light.
  r.mapHint = &ui::panel(c, {.name = "Map Hint", .anchor = ui::kBottom, .at = {0, kAboveBanner + 30},
                             .size = {760, 48}, .color = palette::glass, .cornerRadius = 14, .raycastTarget = false})
                   ->gameObject();
  ui::label(r.mapHint, {.name = "Text", .size = {740, 40}, .text = "The yellow diamond marks where the tanker must go.",
                        .fontSize = 24});
  r.mapHint->setActive(false);

  // The medium rectangle may stay only while one of these stops the level.
  c->addComponent<monetisation::MRecGuard>()->holders = {r.objective, r.controlChoice, r.pause, r.fuelShort,
                                                         r.complete, r.fail, r.rateUs, r.timeUp, r.mapCancel};
  // Above the dialogs' shade, so a completion that could not be saved says so.
  ui::SaveNotice::addTo(c);
}

}  // namespace scenes::levelparts
