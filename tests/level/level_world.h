// The shared fixture of the level tests: the shared test world with physics and the game's
// own level scene, built by its builder on a small city, in the build list (index 5,
// "Level", plus an empty main menu at 1); a recording stand-in for the vehicle manager's
// sound switch; and helpers to read what was shown.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game-state/constants.h"
#include "game-state/run_mode.h"
#include "game-state/truck_catalog.h"
#include "level/city_content.h"
#include "level/frame_step.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/level_manager.h"
#include "level/timeer_script.h"
#include "level/vehicle_sound_switch.h"
#include "monetisation/ads_manager.h"
#include "monetisation/firebase_manager.h"
#include "monetisation/impression_recorder.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"
#include "scenes/level_scene.h"
#include "support/world_fixture.h"

namespace leveltest {

using engine::GameObject;

inline constexpr int kLevelScene = 5;
inline constexpr int kMainMenuScene = 1;
// The fuel panel's animator as the fixture sets it: idle, then open while "open" holds, then
// closing, each with a length of its own.
inline constexpr float kIdleLength = 0.25f;    // s
inline constexpr float kOpenLength = 0.5f;     // s
inline constexpr float kClosingLength = 0.75f; // s
// The level's sounds, by their asset names.
inline constexpr const char* kBlinkClip = "indicator";
inline constexpr const char* kClickClip = "buttonclick";

class RecordingVehicleSounds : public level::VehicleSoundSwitch {
 public:
  void PauseVehicleSounds(bool isOn) override { calls.push_back(isOn); }
  std::vector<bool> calls;
};

// Ad types raised through the ad manager's impression event while alive.
using Impressions = montest::ImpressionRecorder;

// What the level builder made in the scene now loaded.
struct Level {
  level::LevelManager* manager = nullptr;
  GameObject* objective = nullptr;
  ui::Text* objectiveText = nullptr;
  ui::Text* cash = nullptr;
  GameObject* parking = nullptr;
  level::SoundManager* sound = nullptr;
  level::GameCompleteScript* outcome = nullptr;
  GameObject* completeDialog = nullptr;
  GameObject* failDialog = nullptr;
  GameObject* rateUsDialog = nullptr;
  level::TimeerScript* timer = nullptr;
  GameObject* fuelPanel = nullptr;
  animation::Animator* panelAnimator = nullptr;
  ui::Slider* bar = nullptr;
  ui::Text* percent = nullptr;
  ui::Text* seconds = nullptr;
  GameObject* fuelShort = nullptr;
  level::GameControl* controls = nullptr;
  vehiclephysics::StandardInput* receiver = nullptr;
  GameObject* gearBox = nullptr;
  GameObject* handBrake = nullptr;
  GameObject* controlDialog = nullptr;
  GameObject* backlights = nullptr;
  GameObject* signals = nullptr;  // child 0 right lamp, child 1 left lamp
  GameObject* leftOverlay = nullptr;
  GameObject* rightOverlay = nullptr;
  GameObject* hazardOverlay = nullptr;
  GameObject* pauseDialog = nullptr;
  GameObject* fuelDialog = nullptr;
  GameObject* speedUp = nullptr;
  GameObject* doorButton = nullptr;
  GameObject* button = nullptr;  // stands for the pressed button's object, for press effects
};

// A small city: the ground, one road, the refinery and one pump far from the start points,
// and the fifteen levels with career start points at (n, 0), free-mode start points at
// (0, n) and n / 2 minutes each, so every level tells its own numbers apart.
inline level::CityContent smallCity() {
  level::CityContent c;
  c.groundHalfSize = 200;
  c.roads = {{"Main", {-150, 0}, {150, 0}}};
  c.refinery.site = {"Refinery", {-20, 120}, {20, 160}};
  c.refinery.bay = {{0, 140}, 180};
  c.pumps = {{"Pump", {{140, -140}, 90}}};
  for (int n = 1; n <= level::LevelManager::kLevelCount; ++n) {
    level::CityLevel l;
    l.number = n;
    l.start = {{static_cast<float>(n), 0}, 0};
    l.truckpos = {{0, static_cast<float>(n)}, 0};
    l.target = n % 2 == 1 ? "refinery" : "Pump";
    l.minutes = static_cast<float>(n) / 2;
    c.levels.push_back(l);
  }
  return c;
}

// Takes the vehicle manager's place as the sound switch of every level built, recording
// what it was asked, after the vehicle manager made itself the switch.
class SoundSwitchRecorder : public engine::Component, public level::VehicleSoundSwitch {
 public:
  RecordingVehicleSounds* record = nullptr;
  void awake() override { setCurrent(this); }
  void onDestroy() override { release(this); }
  void PauseVehicleSounds(bool isOn) override {
    if (record) record->PauseVehicleSounds(isOn);
  }
};

class LevelWorld : public testsupport::WorldFixture {
 protected:
  LevelWorld() {
    // The ad manager's template reads the ad settings file: keep the user's own out of it.
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    gamestate::Constants::reset();
    gamestate::freeMode = false;
    level::LevelManager::TotalsParking = 0;
    physics::install(engine);
    engine.buildList().add(kMainMenuScene, "MainMenu", [](engine::Scene&) {});
    engine.buildList().add(kLevelScene, "Level", [this](engine::Scene& s) { buildLevel(s); });
  }

  // Loads the level scene for the stored "levelno" and runs its first frame, at normal
  // speed as every way into a level leaves it.
  void startLevel() {
    engine.setTimeScale(1);
    engine.loadSceneNow(kLevelScene);
    frames();
  }
  // With an analytics manager that keeps its events in memory (made before the level).
  void withAnalytics() {
    analytics::Settings s;
    s.memoryOnly = true;
    s.forcedStatus = analytics::DependencyStatus::Available;
    s.answerOnNextFrame = true;
    analyticsSdk = &analytics::install(engine, s);
    engine.newEmptyScene("Boot");
    engine.createObject("Analytics")->addComponent<monetisation::FireBaseManager>();
    frames();
  }
  std::vector<analytics::SentEvent> sentNamed(const std::string& name) const {
    std::vector<analytics::SentEvent> out;
    if (!analyticsSdk) return out;
    for (auto& e : analyticsSdk->sent())
      if (e.name == name) out.push_back(e);
    return out;
  }

  engine::PrefStore& prefs() { return engine.prefs(); }
  static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
  int blinkClicks() { return audio::AudioSystem::of(engine).count(kBlinkClip); }
  int buttonClicks() { return audio::AudioSystem::of(engine).count(kClickClip); }

  // Builders may add to the level scene after the standard objects.
  std::function<void(engine::Scene&, Level&)> extraBuild;
  // Builds the level scene from the small city instead of the plain level builder (a
  // subsystem's tests handing it content of their own).
  std::function<void(engine::Scene&, const level::CityContent&, const gamestate::TruckCatalog&)> sceneBuilder;

  RecordingVehicleSounds vehicleSounds;
  analytics::Sdk* analyticsSdk = nullptr;
  Level lv;
  int builds = 0;  // level scenes built so far

 private:
  // The game's level scene on the small city, then what the test adds; lv names its parts
  // as the scene's components hold them.
  void buildLevel(engine::Scene& s) {
    lv = Level{};
    ++builds;
    if (sceneBuilder)
      sceneBuilder(s, smallCity(), trucks_);
    else
      scenes::buildLevelSceneWith(s, smallCity(), trucks_);
    lv.manager = inScene<level::LevelManager>(s);
    lv.outcome = inScene<level::GameCompleteScript>(s);
    lv.timer = inScene<level::TimeerScript>(s);
    lv.controls = inScene<level::GameControl>(s);
    lv.sound = lv.controls->sound;

    lv.objective = lv.manager->objectivedialoge;
    lv.objectiveText = lv.objective->child(0)->child(0)->getComponent<ui::Text>();
    lv.cash = lv.manager->cashtext;
    lv.parking = lv.manager->parkingpos;
    // The recorded station places that SetParking picks from.
    for (int i = 0; i < 5; ++i) hidden(lv.parking->addChild("Place" + std::to_string(i)));

    lv.completeDialog = lv.outcome->LevelCompDialog;
    lv.failDialog = lv.outcome->LevelFailDialog;
    lv.rateUsDialog = lv.outcome->RateUsDialoge;

    const level::GameControl& c = *lv.controls;
    lv.fuelPanel = c.fuelbar;
    lv.panelAnimator = lv.fuelPanel->getComponent<animation::Animator>();
    lv.panelAnimator->setController(panelStates());
    lv.bar = lv.timer->timebar;
    lv.percent = lv.timer->percentgText;
    lv.seconds = lv.timer->seconds;
    lv.fuelShort = lv.timer->FuelShortDialoge;
    lv.receiver = c.vehiclecontrols;
    lv.gearBox = c.gearBox;
    lv.handBrake = c.HandBreak;
    lv.controlDialog = c.controldialoge;
    lv.backlights = c.backlights;
    lv.signals = c.carsignals;
    lv.leftOverlay = c.leftSignalActiveBtn;
    lv.rightOverlay = c.rightSignalActiveBtn;
    lv.hazardOverlay = c.parkingSignalActiveBtn;
    lv.pauseDialog = c.pauseDialoge;
    lv.fuelDialog = c.fuelDialoge;
    lv.speedUp = c.SpeedUppassengers;
    lv.doorButton = c.busdoorbtn;
    lv.button = s.createObject("Button");  // a button's object as the handlers receive it

    s.createObject("Sound Switch Recorder")->addComponent<SoundSwitchRecorder>()->record = &vehicleSounds;
    if (extraBuild) extraBuild(s, lv);
  }

  template <class T>
  static T* inScene(engine::Scene& s) {
    for (const auto& root : s.roots())
      if (T* found = root->getComponentInChildren<T>(true)) return found;
    ADD_FAILURE() << "the level scene holds no " << T::staticType().name;
    return nullptr;
  }
  static GameObject* hidden(GameObject* o) {
    o->setActive(false);
    return o;
  }
  // The fuel panel's states with lengths of their own, so that a test can tell which
  // state's length a wait took.
  static animation::AnimatorController panelStates() {
    animation::AnimatorController panel;
    panel.parameters = {"open", "close"};
    panel.states = {{"idle", kIdleLength, true, {}}, {"opened", kOpenLength, true, {}},
                    {"closing", kClosingLength, false, {}}};
    panel.transitions = {{-1, 1, {{"open", true}}, false}, {-1, 2, {{"close", true}}, false}};
    return panel;
  }

  gamestate::TruckCatalog trucks_ = gamestate::loadTruckCatalog(engine::assetPath("trucks.json"));
};

}  // namespace leveltest
