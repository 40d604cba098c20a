/*
 * Loads the real level scene in a headless engine and checks what a player meets there: the
 * objects it creates, the truck it spawns, the controls, the dialogs and the keyboard and gamepad
 * focus. A test first writes the stored settings, then loads the scene, because the level is
 * expected to take its choices from them. From there it calls the game's own handlers or sends raw
 * key, pad and touch input, lets some frames run, and reads the result from the live components.
 * Most driving tests close the objective and then choose a control mode, in that order, before
 * they steer. The parameterised suites run one such script over a table of cases.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "app/options.h"
#include "app/systems.h"
#include "front-end/mode_selection.h"
#include "game-state/truck_catalog.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/gear_box_display.h"
#include "level/level_manager.h"
#include "level/steering_wheel.h"
#include "level/timeer_script.h"
#include "level/vehicle_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/scene.h"
#include "platform/engine/services.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/packages/minimap/mini_map.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/key_shortcut.h"
#include "platform/ui/ui_input.h"
#include "scenes/build_list.h"
#include "scenes/level_scene.h"
#include "support/world_fixture.h"

namespace {

using engine::GameObject;

// Each test gets its own preference store in memory and its own test services, so a setting
// written by one test does not reach the next. Static state is not covered by this: the screen
// size and the free mode flag have to be put back by the test that changes them.
class LevelSceneTest : public testsupport::WorldFixture {
 protected:
  LevelSceneTest() {
    // The last argument 0 means a value already in the environment wins; the build's own path is
    // only the default.
    setenv("HW_ASSETS", HW_ASSETS_FOR_TEST, 0);
    frameTime = kFrame;
    engine.setPrefs(std::make_unique<engine::MemoryPrefStore>());
    auto s = std::make_unique<engine::TestServices>();
    // The engine takes ownership two lines below, so the plain pointer is taken first. It is only
    // borrowed, to read counters such as quitCount, and must not be deleted here.
    services = s.get();
    engine.setServices(std::move(s));
    app::Options options;
    options.headless = true;
    app::installSystems(engine, options);
    scenes::addScenes(engine.buildList());
  }

  // Level numbers count from 1, while the children of LevelManager count from 0: load(4) belongs
  // to child(3). The number has to be stored before the scene is loaded, and the frames afterwards
  // let the new scene run before a test looks at it. Anything else a test wants the level to read
  // at its start must also be written before this call.
  void load(int levelno) {
    engine.prefs().setInt("levelno", levelno);
    engine.loadSceneNow(engine.buildList().indexOf("Level"));
    frames();
  }
  // Gives the place of the first root with this name, or -1 when there is none, so a comparison
  // with an expected index fails cleanly for an object that was never created.
  int rootIndex(const char* name) const {
    const auto& roots = engine.activeScene()->roots();
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (roots[i]->name() == name) return static_cast<int>(i);
    return -1;
  }
  // Keys held by more than one button that a player can reach now.
  std::set<int> clashingKeys() const {
    // Counts how often each key turns up as a main or alternative key among the active buttons.
    // Two active buttons that both hold P give seen[P] = 2, so P is returned; a key held once is
    // dropped. A single button with the same key in both fields would be counted twice as well.
    std::map<int, int> seen;
    for (ui::Button* b : ui::Button::activeButtons(const_cast<engine::Engine&>(engine)))
      if (auto* k = b->gameObject().getComponent<ui::KeyShortcut>())
        for (engine::Key key : {k->key, k->altKey})
          if (key != engine::Key::Count) seen[static_cast<int>(key)]++;
    std::set<int> out;
    for (auto [key, n] : seen)
      if (n > 1) out.insert(key);
    return out;
  }

  static constexpr float kFrame = 1.0f / 60;
  engine::TestServices* services = nullptr;
};

TEST_F(LevelSceneTest, TheCornerMapDrawsInsideItsFrameOnEveryWindowShape) {
  struct Case {
    engine::Vec2 screen;
  };
  // Two sizes of the same wide shape, a squarer window, a very wide one and an upright one, so
  // both the canvas scale and the aspect ratio vary.
  for (const Case& c : {Case{{1280, 720}}, Case{{960, 720}}, Case{{1280, 540}}, Case{{1920, 1080}}, Case{{720, 1280}}}) {
    SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
    // The size is set before the scene loads, so the canvas and the map camera are laid out for
    // this window from their first frame.
    ui::Canvas::setScreenSize(c.screen);
    load(1);
    frames();
    auto* mini = engine.findObjectOfType<minimap::MiniMap>(true);
    ASSERT_NE(mini, nullptr);
    auto* frame = mini->frame ? mini->frame->getComponent<ui::RectTransform>() : nullptr;
    ASSERT_NE(frame, nullptr);
    auto* canvas = mini->frame->getComponentInParent<ui::Canvas>();
    const float scale = canvas->scaleFor(c.screen);
    const ui::Rect f = frame->canvasRect();
    // The camera's rectangle is in fractions of the window and the frame's is in canvas units. The
    // first is multiplied by the screen size and the second by the canvas scale to compare them.
    const ui::Rect v = mini->getComponent<render::Camera>()->rect;
    // Both in pixels: the map keeps 8 canvas units of the frame showing on every side.
    const float inset = 8 * scale;
    // At a scale of 1.5, for example, the inset is 12 pixels: the map starts 12 pixels inside the
    // frame and is 24 pixels narrower and lower than it. Half a pixel is allowed for rounding.
    EXPECT_NEAR(v.x * c.screen.x, f.x * scale + inset, 0.5f);
    EXPECT_NEAR(v.y * c.screen.y, f.y * scale + inset, 0.5f);
    EXPECT_NEAR(v.w * c.screen.x, f.w * scale - 2 * inset, 0.5f);
    EXPECT_NEAR(v.h * c.screen.y, f.h * scale - 2 * inset, 0.5f);
    // The frame itself stays in the window's top right corner.
    EXPECT_LE((f.x + f.w) * scale, c.screen.x + 0.5f);
    EXPECT_LE((f.y + f.h) * scale, c.screen.y + 0.5f);
  }
  // The screen size is set through a static call and would otherwise carry over to later tests in
  // the same process.
  ui::Canvas::setScreenSize({1280, 720});
}

TEST_F(LevelSceneTest, SitsAtIndexFiveOfTheBuildList) {
  EXPECT_EQ(engine.buildList().indexOf("Level"), 5);
}

TEST_F(LevelSceneTest, CreatesConstantsThenLevelSetUpThenVehicles) {
  load(1);
  EXPECT_EQ(rootIndex("Constants"), 0);
  EXPECT_EQ(rootIndex("LevelManager"), 1);
  EXPECT_EQ(rootIndex("VehicleManager"), 2);
  GameObject* levels = engine.find("LevelManager");
  ASSERT_EQ(levels->childCount(), 15);
  EXPECT_TRUE(levels->child(0)->activeSelf());
  // With level 1 loaded only the first of the fifteen level objects may be on; a second active one
  // would put two levels into the scene at once.
  for (int i = 1; i < 15; ++i) EXPECT_FALSE(levels->child(i)->activeSelf()) << i;
}

TEST_F(LevelSceneTest, BuildsEveryGarageTruckInOrderAndSpawnsTheStoredOne) {
  // The stored truck number counts from 0, so 2 is the third truck, child(2) of the manager.
  engine.prefs().setInt("vehicle", 2);
  engine.prefs().setInt("vehicle2lock", 1);  // only an owned truck is driven
  load(4);
  auto catalog = gamestate::loadTruckCatalog(std::string(HW_ASSETS_FOR_TEST) + "/trucks.json");
  GameObject* manager = engine.find("VehicleManager");
  ASSERT_EQ(manager->childCount(), static_cast<int>(catalog.trucks.size()));
  // The checks below take child(2), so a catalogue with fewer trucks must stop the test here.
  ASSERT_GE(manager->childCount(), 3);
  // A set keeps equal values once, so its size is the number of different top speeds and not the
  // number of trucks.
  std::set<float> speeds;
  for (int i = 0; i < manager->childCount(); ++i) {
    GameObject* v = manager->child(i);
    EXPECT_EQ(v->name(), catalog.trucks[i].name);
    EXPECT_NE(v->findChild("All Audio Sources"), nullptr);
    EXPECT_NE(v->findChild("fillpos"), nullptr);
    EXPECT_NE(v->findChild("campos"), nullptr);
    auto* car = v->getComponent<carcontroller::CarController>();
    ASSERT_NE(car, nullptr);
    speeds.insert(car->maxSpeed);
    // The engine the catalogue gives it, as scenarios and the scene dump read it.
    const engine::FieldInfo* torque = car->type().field("engineSettings.maxTorque");
    ASSERT_NE(torque, nullptr);
    EXPECT_EQ(torque->get(car), engine::Value(catalog.trucks[i].handling.motorTorque)) << i;
    EXPECT_EQ(v->activeSelf(), i == 2) << i;
  }
  EXPECT_GE(speeds.size(), 3u);  // the trucks handle differently
  GameObject* player = engine.findWithTag("Player");
  ASSERT_EQ(player, manager->child(2));
  // Career start of level 4: its level object's child 0.
  GameObject* start = engine.find("LevelManager")->child(3)->child(0);
  // Only the ground position is compared, and loosely: frames have already run since the truck was
  // placed, so it may have shifted a little.
  EXPECT_NEAR(player->transform().position().x, start->transform().position().x, 0.2);
  EXPECT_NEAR(player->transform().position().z, start->transform().position().z, 0.2);
  // The controls blink and brake with the spawned truck's own lamps.
  auto* control = level::GameControl::gameController;
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->carsignals->parent(), player);
  EXPECT_EQ(control->backlights->parent(), player);
}

TEST_F(LevelSceneTest, FreeModeStartsOnTheLevelsTruckpos) {
  // The flag is static. It must be on while the scene loads, and it is cleared straight afterwards
  // so that a failing assertion further down cannot leave later tests in free mode.
  frontend::ModeSelection::FreeMoode = true;
  load(5);
  frontend::ModeSelection::FreeMoode = false;
  GameObject* player = engine.findWithTag("Player");
  ASSERT_NE(player, nullptr);
  GameObject* free = engine.find("LevelManager")->child(4)->findChild("truckpos");
  ASSERT_NE(free, nullptr);
  EXPECT_NEAR(player->transform().position().x, free->transform().position().x, 0.2);
  EXPECT_NEAR(player->transform().position().z, free->transform().position().z, 0.2);
  // Facing the same way as the start point.
  engine::Vec3 a = player->transform().forward(), b = free->transform().forward();
  // This is the dot product of the two headings on the ground plane. For level unit vectors 0.99
  // allows a difference of about eight degrees; a truck facing backwards would give about -1.
  EXPECT_GT(a.x * b.x + a.z * b.z, 0.99f);
}

TEST_F(LevelSceneTest, GivesTheFuelBarEveryLevelsMinutes) {
  load(1);
  auto* timer = engine.findObjectOfType<level::TimeerScript>();
  ASSERT_NE(timer, nullptr);
  // One entry for each of the fifteen level objects under LevelManager; adding a level means
  // adding its minutes too.
  ASSERT_EQ(timer->levelsMin.size(), 15u);
  for (float m : timer->levelsMin) EXPECT_GT(m, 0);
}

// Every handler a player reaches from the HUD or a dialog has a button bound to it.
TEST_F(LevelSceneTest, BindsEveryHandlerToAButton) {
  load(1);
  const struct {
    const char* type;
    const char* operation;
  } handlers[] = {
      {"GameControl", "objectiveok"},          {"GameControl", "TiltControl"},
      {"GameControl", "SteeringControl"},      {"GameControl", "ButtonControl"},
      {"GameControl", "PauseButtonClicked"},   {"GameControl", "ResumeButtonClicked"},
      {"GameControl", "RestartButtonClicked"}, {"GameControl", "LevelCompleteRestart"},
      {"GameControl", "NextLevelButtonClicked"}, {"GameControl", "MainMenuClicked"},
      {"GameControl", "FuelDialogeNo"},        {"GameControl", "FuelWatchVideo"},
      {"GameControl", "RateUs_IlikeIt"},       {"GameControl", "RateUs_NotNow"},
      {"GameControl", "leftSignal"},           {"GameControl", "rightSignal"},
      {"GameControl", "ParkingSignal"},        {"GameControl", "HornBtnClick"},
      {"GameControl", "HornBtnOff"},           {"GameControl", "radiobtn"},
      {"GameControl", "BreakButtonPressed"},   {"GameControl", "BreakButtonReleased"},
      {"GameControl", "CameraSwitchPressed"},  {"GameControl", "BusDoor"},
      {"CameraController", "CamBtnClick"},     {"MapManager", "zoom"},
      {"MapManager", "Cancle"},
  };
  // The buttons are gathered once, then every handler is searched for in that list.
  std::vector<ui::Button*> all;
  engine.forEachComponent([&](engine::Component* c) {
    if (auto* b = dynamic_cast<ui::Button*>(c)) all.push_back(b);
  });
  for (const auto& h : handlers) {
    const engine::TypeInfo* type = engine::TypeRegistry::find(h.type);
    // An unknown type name ends the test, because the pointer is dereferenced below. An unbound
    // handler only records a failure, so one run lists all that are missing.
    ASSERT_NE(type, nullptr) << h.type;
    bool bound = false;
    for (auto* b : all) bound = bound || b->boundTo(*type, h.operation, nullptr);
    EXPECT_TRUE(bound) << h.type << "." << h.operation;
  }
}

// Walks through the screens in the order a player meets them, since the set of active buttons, and
// with it the possible clashes, changes at each step.
TEST_F(LevelSceneTest, NoKeyHoldsTwoReachableButtons) {
  load(1);
  EXPECT_TRUE(clashingKeys().empty()) << "with the objective shown";
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  EXPECT_TRUE(clashingKeys().empty()) << "with the control choice shown";
  control->ButtonControl();
  EXPECT_TRUE(clashingKeys().empty()) << "while driving";
  auto* outcome = engine.findObjectOfType<level::GameCompleteScript>();
  // With this counter value the completion also brings up the rate-us prompt. The assertion below
  // makes sure of it, as otherwise the last check would look at the completion dialog alone.
  engine.prefs().setInt("rateuscounter", 1);
  outcome->LevelComplete();
  frames();
  ASSERT_TRUE(outcome->RateUsDialoge->activeInHierarchy());
  EXPECT_TRUE(clashingKeys().empty()) << "with the completion and the rate-us prompt shown";
}

TEST_F(LevelSceneTest, KeysDriveWhileDrivingButNotUnderTheDialogs) {
  load(1);
  auto* control = level::GameControl::gameController;
  auto* pedals = engine.findObjectOfType<carcontroller::MobileControls>(true);
  ASSERT_NE(pedals, nullptr);
  ui::UiInput& keys = ui::UiInput::of(engine);
  // Presses Up, samples the accelerator and releases Up again without a frame in between, so each
  // call starts with the key up and leaves nothing held for the next one.
  auto upHolds = [&] {
    keys.keyDown(engine::Key::Up);
    const bool held = pedals->accelerator->isPressed();
    keys.keyUp(engine::Key::Up);
    return held;
  };
  EXPECT_FALSE(upHolds()) << "under the objective";
  control->objectiveok();
  control->ButtonControl();
  frames();
  EXPECT_TRUE(upHolds()) << "while driving";
  control->PauseButtonClicked(nullptr);
  frames();
  EXPECT_FALSE(upHolds()) << "under the pause dialog";
}

// The control choice and the settings the buttons' receiver reads reach the player's truck.
enum class Steer { Wheel, Tilt, Buttons };
// One way of steering and its expected result: steerSign is 1 for right, -1 for left and 0 for no
// steering at all. The name appears only in failure messages.
struct DriveCase {
  const char* name;
  Steer mode;
  bool turnWheelRight, pressLeft;
  float tilt, tiltsens;
  int steerSign;  // of what the truck steered with
};

class LevelDriving : public LevelSceneTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(LevelDriving, ChosenControlsSteerTheTruck) {
  const DriveCase& c = GetParam();
  // Written before the load, like the other settings, so the level starts with it.
  engine.prefs().setFloat("tiltsens", c.tiltsens);
  load(1);
  auto* control = level::GameControl::gameController;
  ASSERT_NE(control, nullptr);
  ASSERT_NE(control->vehiclecontrols, nullptr);
  auto* car = engine.findWithTag("Player")->getComponent<carcontroller::CarController>();
  EXPECT_EQ(control->vehiclecontrols->target, car);
  control->objectiveok();
  if (c.mode == Steer::Wheel) control->SteeringControl();
  if (c.mode == Steer::Tilt) control->TiltControl();
  if (c.mode == Steer::Buttons) control->ButtonControl();
  frames();  // the wheel is shown under wheel steering
  engine.input().setAcceleration({c.tilt, 0, 0});
  auto* wheel = engine.findObjectOfType<level::SteeringWheel>(true);
  ASSERT_NE(wheel, nullptr);
  if (c.turnWheelRight) {
    // The y axis points down here, which is why the top of the wheel is at -100. The drag from
    // there to +100 on x is a quarter turn clockwise.
    const engine::Vec2 centre = wheel->center();
    wheel->press(centre + engine::Vec2{0, -100});  // a finger on top of the wheel...
    wheel->drag(centre + engine::Vec2{100, 0});    // ...moved round to its right: full lock
  }
  // The handler is called whatever the mode, so the wheel case with pressLeft proves that the mode
  // itself shuts the button out.
  if (c.pressLeft) control->LeftButtonPressed(nullptr);
  frames(20);
  // Both the car's steering input and the angle of its wheels are checked, so a choice that
  // reaches the input but not the wheels still fails. The neutral cases ask for exactly 0, with no
  // drift allowed.
  const float steer = car->input().steer;
  if (c.steerSign > 0) {
    EXPECT_GT(steer, 0.5f) << c.name;
    EXPECT_GT(car->steerAngle(), 1) << c.name;
  } else if (c.steerSign < 0) {
    EXPECT_LT(steer, -0.5f) << c.name;
    EXPECT_LT(car->steerAngle(), -1) << c.name;
  } else {
    EXPECT_EQ(steer, 0) << c.name;
  }
}

// The two cases with tilt 0.4 under tilt steering differ only in sensitivity: 1 must steer beyond
// 0.5, 0 must not steer at all. gtest does not accept spaces in a case name, so the cases are
// numbered by their place in this list, and inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDriving,
    ::testing::Values(DriveCase{"wheel turned right", Steer::Wheel, true, false, 0, 1, 1},
                      DriveCase{"buttons do not steer under the wheel", Steer::Wheel, false, true, 0, 1, 0},
                      DriveCase{"wheel does not steer under buttons", Steer::Buttons, true, false, 0, 1, 0},
                      DriveCase{"left button", Steer::Buttons, false, true, 0, 1, -1},
                      DriveCase{"tilt right", Steer::Tilt, false, false, 0.4f, 1, 1},
                      DriveCase{"tilt with no sensitivity", Steer::Tilt, false, false, 0.4f, 0, 0},
                      DriveCase{"tilt ignored under buttons", Steer::Buttons, false, false, 0.4f, 1, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Keyboard and gamepad steer in every control mode, on a fresh install (no settings
// written yet); under the wheel they turn the on-screen wheel too.
struct KeySteerCase {
  const char* name;
  Steer mode;
  // Called with true to press and with false to let go, so one script can work a key, a stick or a
  // pad button.
  void (*hold)(ui::UiInput&, bool down);
  bool wheelTurns;
};

class LevelKeySteering : public LevelSceneTest, public ::testing::WithParamInterface<KeySteerCase> {};

TEST_P(LevelKeySteering, SteersTheTruckLeft) {
  const KeySteerCase& c = GetParam();
  load(1);
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  if (c.mode == Steer::Wheel) control->SteeringControl();
  if (c.mode == Steer::Tilt) control->TiltControl();
  if (c.mode == Steer::Buttons) control->ButtonControl();
  frames();  // the controls of the mode are shown
  ui::UiInput& input = ui::UiInput::of(engine);
  c.hold(input, true);
  // The steering gets half a second's worth of frames at the fixture's rate to build up, and below
  // twice as many to return to the middle; neither has to happen at once.
  frames(30);
  auto* car = engine.findWithTag("Player")->getComponent<carcontroller::CarController>();
  auto* wheel = engine.findObjectOfType<level::SteeringWheel>(true);
  EXPECT_LT(car->input().steer, -0.3f) << c.name;
  if (c.wheelTurns) {
    // Negative angles are to the left, the same sign as the car's steering.
    EXPECT_LT(wheel->wheelAngle, -20) << c.name << ": the on-screen wheel turns";
  }
  c.hold(input, false);
  frames(60);
  EXPECT_NEAR(car->input().steer, 0, 0.01f) << c.name << ": let go";
}

void leftArrow(ui::UiInput& in, bool down) { down ? in.keyDown(engine::Key::Left) : in.keyUp(engine::Key::Left); }
void keyA(ui::UiInput& in, bool down) { down ? in.keyDown(engine::Key::A) : in.keyUp(engine::Key::A); }
// A stick has no release event: it is let go by reporting the axis back at 0.
void stickLeft(ui::UiInput& in, bool down) { in.padAxis(ui::PadAxis::LeftX, down ? -1.0f : 0.0f); }
void dpadLeft(ui::UiInput& in, bool down) {
  down ? in.padButtonDown(ui::PadButton::DpadLeft) : in.padButtonUp(ui::PadButton::DpadLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelKeySteering,
    ::testing::Values(KeySteerCase{"buttons, left arrow", Steer::Buttons, leftArrow, false},
                      KeySteerCase{"buttons, A", Steer::Buttons, keyA, false},
                      KeySteerCase{"buttons, stick", Steer::Buttons, stickLeft, false},
                      KeySteerCase{"wheel, left arrow", Steer::Wheel, leftArrow, true},
                      KeySteerCase{"wheel, A", Steer::Wheel, keyA, true},
                      KeySteerCase{"wheel, stick", Steer::Wheel, stickLeft, true},
                      KeySteerCase{"wheel, d-pad", Steer::Wheel, dpadLeft, true},
                      KeySteerCase{"tilt, left arrow", Steer::Tilt, leftArrow, false},
                      KeySteerCase{"tilt, A", Steer::Tilt, keyA, false},
                      KeySteerCase{"tilt, stick", Steer::Tilt, stickLeft, false},
                      KeySteerCase{"tilt, d-pad", Steer::Tilt, dpadLeft, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Under tilt the arrows steer while the level runs and move the focus only while a dialog
// (the pause here) lies over the HUD.
TEST_F(LevelSceneTest, TiltArrowsSteerWhileDrivingAndMoveTheFocusUnderTheDialogs) {
  load(1);
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  control->TiltControl();
  frames();
  ui::UiInput& input = ui::UiInput::of(engine);
  auto* car = engine.findWithTag("Player")->getComponent<carcontroller::CarController>();
  // This may be null when nothing has the focus; the comparison below holds for that too.
  ui::Button* before = input.focused();
  input.keyDown(engine::Key::Right);
  frames(30);
  EXPECT_GT(car->input().steer, 0.3f);
  EXPECT_EQ(input.focused(), before) << "the arrow steered, it did not move the focus";
  input.keyUp(engine::Key::Right);
  // Waits until the turn has died away, so that the zero steering checked under the pause dialog
  // cannot be upset by what is left of it.
  frames(60);
  EXPECT_NEAR(car->input().steer, 0, 0.01f);
  control->PauseButtonClicked(nullptr);
  frames();
  input.keyDown(engine::Key::Right);
  input.keyUp(engine::Key::Right);
  input.keyDown(engine::Key::Left);
  input.keyUp(engine::Key::Left);
  ASSERT_NE(input.focused(), nullptr);
  // The position the arrows reached is the starting point for the d-pad, which must leave it.
  ui::Button* byKeys = input.focused();
  input.padButtonDown(ui::PadButton::DpadRight);
  input.padButtonUp(ui::PadButton::DpadRight);
  EXPECT_NE(input.focused(), byKeys) << "the d-pad moves the focus under the dialog too";
  ASSERT_NE(input.focused(), nullptr);
  EXPECT_TRUE(control->pauseDialoge->activeInHierarchy());
  EXPECT_TRUE(input.focused()->gameObject().activeInHierarchy());
  EXPECT_TRUE(input.reachable(input.focused())) << "the focus moves among the dialog's buttons";
  EXPECT_EQ(car->input().steer, 0) << "nothing steers under the dialog";
}

// Each level dialog's keyboard and gamepad focus starts on its main button and moves only
// among its own buttons: never onto the medium rectangle beside it, even when an arrow under
// an earlier dialog put it there.
struct MainButtonCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; they find what
  // they need through the engine passed in or a static instance.
  void (*open)(engine::Engine&);
  const char* dialog;  // its root, under the dialog canvas
  const char* button;
};

class LevelOutcomeFocus : public LevelSceneTest, public ::testing::WithParamInterface<MainButtonCase> {};

TEST_P(LevelOutcomeFocus, StartsOnTheMainButtonAndStaysInTheDialog) {
  const MainButtonCase& c = GetParam();
  load(1);
  ui::UiInput& input = ui::UiInput::of(engine);
  // The medium rectangle stands beside the objective: an arrow there may pick it.
  input.keyDown(engine::Key::Up);
  input.keyUp(engine::Key::Up);
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  control->ButtonControl();
  frames();
  c.open(engine);
  frames(3);
  GameObject* dialog = engine.find(std::string("/Dialog Canvas/") + c.dialog);
  ASSERT_NE(dialog, nullptr) << c.name;
  ASSERT_TRUE(dialog->activeInHierarchy()) << c.name;
  // Climbs from the button to the root. A null button gives false, so losing the focus altogether
  // fails the test just as leaving the dialog does.
  auto inDialog = [&](ui::Button* b) {
    for (const GameObject* o = b ? &b->gameObject() : nullptr; o; o = o->parent())
      if (o == dialog) return true;
    return false;
  };
  ASSERT_NE(input.focused(), nullptr) << c.name;
  EXPECT_EQ(input.focused()->gameObject().name(), c.button) << c.name;
  EXPECT_TRUE(inDialog(input.focused())) << c.name;
  // Covers all four directions and repeats some, checking after each press, so a focus that strays
  // and comes back is still caught. No frames are needed, as the focus moves within the key event.
  for (engine::Key k : {engine::Key::Up, engine::Key::Left, engine::Key::Down, engine::Key::Right, engine::Key::Up,
                        engine::Key::Left, engine::Key::Left}) {
    input.keyDown(k);
    input.keyUp(k);
    EXPECT_TRUE(inDialog(input.focused())) << c.name << ": the focus left the dialog for "
                                           << (input.focused() ? input.focused()->gameObject().name() : "nothing");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelOutcomeFocus,
    ::testing::Values(
        MainButtonCase{"completion",
                       [](engine::Engine& e) { e.findObjectOfType<level::GameCompleteScript>()->LevelComplete(); },
                       "Level Complete Dialog", "Next"},
        MainButtonCase{"failure",
                       [](engine::Engine& e) { e.findObjectOfType<level::GameCompleteScript>()->LevelFail(); },
                       "Level Fail Dialog", "Restart"},
        MainButtonCase{"time up",
                       [](engine::Engine& e) {
                         auto* outcome = e.findObjectOfType<level::GameCompleteScript>();
                         // This case switches the dialog on directly, where the completion and
                         // failure cases go through a method of the outcome script.
                         outcome->TimeUpDialog->setActive(true);
                       },
                       "Time Up Dialog", "Restart"},
        MainButtonCase{"pause",
                       [](engine::Engine&) { level::GameControl::gameController->PauseButtonClicked(nullptr); },
                       "Pause Dialog", "Resume"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The driving HUD is worked by its own keys: the arrows and Space (the handbrake) never
// focus or press one of its buttons, neither under the control choice, whose corner leaves
// the pause button to a finger, nor while driving with the manual gear box (no handbrake
// button takes Space then).
TEST_F(LevelSceneTest, KeysNeverFocusOrPressTheHudsButtons) {
  engine.prefs().setInt("transmission", 2);
  load(1);
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  frames();
  ui::UiInput& input = ui::UiInput::of(engine);
  GameObject* hud = engine.find("/HUD Canvas");
  ASSERT_NE(hud, nullptr);
  // Here a null focus counts as not on the HUD, which is a pass. It also means the failure
  // messages below may read the focused button: they are built only when this returned true, and
  // then there is one.
  auto onHud = [&](ui::Button* b) {
    for (const GameObject* o = b ? &b->gameObject() : nullptr; o; o = o->parent())
      if (o == hud) return true;
    return false;
  };
  auto tap = [&](engine::Key k) {
    input.keyDown(k);
    input.keyUp(k);
    frames();
  };
  for (engine::Key k : {engine::Key::Up, engine::Key::Left, engine::Key::Up, engine::Key::Left}) {
    tap(k);
    EXPECT_FALSE(onHud(input.focused())) << "under the control choice the focus went to "
                                         << input.focused()->gameObject().name();
  }
  tap(engine::Key::Space);
  // A pressed pause button would set the time scale to 0, so 1 together with a hidden pause dialog
  // shows that nothing was pressed.
  EXPECT_FLOAT_EQ(engine.timeScale(), 1) << "Space under the control choice paused";
  EXPECT_FALSE(control->pauseDialoge->activeInHierarchy());
  control->ButtonControl();
  frames();
  for (ui::PadButton b : {ui::PadButton::DpadUp, ui::PadButton::DpadDown}) {
    input.padButtonDown(b);
    input.padButtonUp(b);
    EXPECT_FALSE(onHud(input.focused())) << "the d-pad focused " << input.focused()->gameObject().name();
  }
  tap(engine::Key::Space);
  input.padButtonDown(ui::PadButton::A);
  input.padButtonUp(ui::PadButton::A);
  frames();
  EXPECT_FLOAT_EQ(engine.timeScale(), 1) << "Space or pad A pressed a HUD button";
  EXPECT_FALSE(control->pauseDialoge->activeInHierarchy());
}

// P pauses and P again resumes (the pause button is under the dialog then).
TEST_F(LevelSceneTest, PauseKeyToggles) {
  load(1);
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  control->ButtonControl();
  frames();
  ui::UiInput& input = ui::UiInput::of(engine);
  // Three presses: pause, resume, pause again. The last one shows that resuming leaves the key
  // working, and the dialog must be up exactly when time stands still.
  for (float expected : {0.0f, 1.0f, 0.0f}) {
    input.keyDown(engine::Key::P);
    input.keyUp(engine::Key::P);
    frames();
    EXPECT_FLOAT_EQ(engine.timeScale(), expected);
    EXPECT_EQ(control->pauseDialoge->activeInHierarchy(), expected == 0);
  }
}

TEST_F(LevelSceneTest, StoredTransmissionPicksHowTheTruckReverses) {
  for (int transmission : {1, 2}) {
    engine.prefs().setInt("transmission", transmission);
    load(1);
    // The second pass loads the scene anew, so the car is looked up again and not kept from the
    // first pass.
    auto* car = engine.findWithTag("Player")->getComponent<carcontroller::CarController>();
    frames();
    // Manual: reverse only through the gear box's R.
    EXPECT_EQ(car->semiAutomaticGear, transmission == 2) << transmission;
  }
}

// The manual gear box lights the gear the truck is in, so reverse shows before the truck moves.
TEST_F(LevelSceneTest, GearBoxLightsTheEngagedGear) {
  engine.prefs().setInt("transmission", 2);
  load(1);
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  control->ButtonControl();
  frames();
  auto* gears = engine.findObjectOfType<level::GearBoxDisplay>(true);
  ASSERT_NE(gears, nullptr);
  ASSERT_TRUE(gears->gameObject().activeInHierarchy())
      << "the manual box drives with the gear box";
  ui::UiInput& keys = ui::UiInput::of(engine);
  // Key::Count in the first step means no key is pressed, which checks the state the truck starts
  // in. Then B must light reverse and put drive out, and G must undo that; both lamps are compared
  // each time, so two lit at once fail.
  const struct {
    engine::Key key;
    bool driveLit, reverseLit;
  } steps[] = {{engine::Key::Count, true, false},
               {engine::Key::B, false, true},
               {engine::Key::G, true, false}};
  for (const auto& step : steps) {
    if (step.key != engine::Key::Count) {
      keys.keyDown(step.key);
      keys.keyUp(step.key);
    }
    frames(30);
    EXPECT_EQ(gears->drive->color == gears->engaged, step.driveLit) << static_cast<int>(step.key);
    EXPECT_EQ(gears->reverse->color == gears->engaged, step.reverseLit)
        << static_cast<int>(step.key);
  }
}

TEST_F(LevelSceneTest, RefusedCityFileQuitsAndSaysWhy) {
  std::string path = ::testing::TempDir() + "/city.json";
  std::ofstream(path) << "{ \"roads\": [ }";
  // Drops earlier log lines, so the message found below must come from this build.
  engine::Log::clear();
  engine::Scene& scene = engine.newEmptyScene("Level");
  // Checked before the failure as well, so the 1 below is known to come from the refused file.
  EXPECT_EQ(scenes::levelExitStatus(engine), 0);
  EXPECT_FALSE(scenes::buildLevelSceneFrom(scene, path));
  EXPECT_EQ(services->quitCount, 1);
  EXPECT_EQ(scenes::levelExitStatus(engine), 1);  // a failure, not a clean end
  bool named = false;
  for (const auto& line : engine::Log::lines())
    named = named || line.text == path + ":1:14: roads[0]: not valid JSON: unexpected '}'; expected '[', '{', or a literal";
  EXPECT_TRUE(named);
  // A refused file must leave no half-built level behind.
  EXPECT_TRUE(scene.roots().empty());
}

}  // namespace
