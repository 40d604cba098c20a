// The shared fixture of the level tests: a headless engine with a small level scene in the
// build list (index 5, "Level", plus an empty main menu at 1) holding the level set-up,
// the controls, the fuel panel, the outcome and the sound manager, wired as the game's
// level scene wires them; a recording stand-in for the vehicle manager's sound switch;
// and helpers to step frames and read what was shown.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "game-state/constants.h"
#include "game-state/run_mode.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/level_manager.h"
#include "level/timeer_script.h"
#include "level/vehicle_sound_switch.h"
#include "monetisation/ads_manager.h"
#include "monetisation/firebase_manager.h"
#include "monetisation/impression_recorder.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/quiet_log.h"
#include "platform/engine/temp_folder.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#include "platform/packages/car-controller/car_settings.h"
#include "platform/packages/vehicle-physics/standard_input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace leveltest {

using engine::GameObject;

inline constexpr float kDt = 0.02f;  // s per frame: one physics step each
inline constexpr int kLevelScene = 5;
inline constexpr int kMainMenuScene = 1;
// The fuel panel's animator: idle, then open while "open" holds, then closing.
inline constexpr float kIdleLength = 0.25f;    // s
inline constexpr float kOpenLength = 0.5f;     // s
inline constexpr float kClosingLength = 0.75f; // s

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
  engine::Text* objectiveText = nullptr;
  engine::Text* cash = nullptr;
  GameObject* parking = nullptr;
  level::SoundManager* sound = nullptr;
  level::GameCompleteScript* outcome = nullptr;
  GameObject* completeDialog = nullptr;
  GameObject* failDialog = nullptr;
  GameObject* rateUsDialog = nullptr;
  level::TimeerScript* timer = nullptr;
  GameObject* fuelPanel = nullptr;
  animation::Animator* panelAnimator = nullptr;
  engine::Slider* bar = nullptr;
  engine::Text* percent = nullptr;
  engine::Text* seconds = nullptr;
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
  GameObject* button = nullptr;  // a HUD button's object, for press effects
};

class LevelWorld : public ::testing::Test {
 protected:
  LevelWorld() {
    // The ad manager's template reads the ad settings file: keep the user's own out of it.
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    gamestate::Constants::reset();
    gamestate::freeMode = false;
    level::LevelManager::TotalsParking = 0;
    level::VehicleSoundSwitch::setCurrent(&vehicleSounds);
    engine.buildList().add(kMainMenuScene, "MainMenu", [](engine::Scene&) {});
    engine.buildList().add(kLevelScene, "Level", [this](engine::Scene& s) { buildLevel(s); });
  }
  ~LevelWorld() override {
    level::VehicleSoundSwitch::release(&vehicleSounds);
  }

  // Loads the level scene for the stored "levelno" and runs its first frame, at normal
  // speed as every way into a level leaves it.
  void startLevel() {
    engine.setTimeScale(1);
    engine.loadSceneNow(kLevelScene);
    step();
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
    step();
  }
  std::vector<analytics::SentEvent> sentNamed(const std::string& name) const {
    std::vector<analytics::SentEvent> out;
    if (!analyticsSdk) return out;
    for (auto& e : analyticsSdk->sent())
      if (e.name == name) out.push_back(e);
    return out;
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.step(kDt);
  }
  void run(double seconds) { step(static_cast<int>(std::ceil(seconds / kDt - 1e-6))); }
  // Frames until the condition holds; false after `seconds` of frames.
  template <class Condition>
  bool runUntil(Condition done, double seconds) {
    for (double t = 0; t <= seconds; t += kDt) {
      if (done()) return true;
      step();
    }
    return done();
  }

  engine::PrefStore& prefs() { return engine.prefs(); }
  static bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
  int blinkClicks() { return audio::AudioSystem::of(engine).count("blink"); }
  int buttonClicks() { return audio::AudioSystem::of(engine).count("click"); }

  // Builders may add to the level scene after the standard objects.
  std::function<void(engine::Scene&, Level&)> extraBuild;

  enginetest::TempFolder folder;
  engine::Engine engine;
  RecordingVehicleSounds vehicleSounds;
  analytics::Sdk* analyticsSdk = nullptr;
  Level lv;
  int builds = 0;  // level scenes built so far

 private:
  static GameObject* hidden(GameObject* o) {
    o->setActive(false);
    return o;
  }
  static engine::Text* text(GameObject* o, std::string t) {
    auto* c = o->addComponent<engine::Text>();
    c->text = std::move(t);
    return c;
  }

  void buildLevel(engine::Scene& s) {
    lv = Level{};
    ++builds;
    // The flags' reset is made first, so its start runs before the level set-up's.
    s.createObject("Constants")->addComponent<gamestate::Constants>();

    GameObject* setup = s.createObject("LevelManager");
    lv.manager = setup->addComponent<level::LevelManager>();
    for (int n = 1; n <= level::LevelManager::kLevelCount; ++n) {
      GameObject* levelObjects = hidden(setup->addChild("Level" + std::to_string(n)));
      levelObjects->addChild("start")->transform().setPosition({static_cast<float>(n), 0, 0});
      levelObjects->addChild("truckpos")->transform().setPosition({0, 0, static_cast<float>(n)});
    }
    lv.objective = hidden(s.createObject("Objective"));
    lv.objectiveText = text(lv.objective->addChild("Panel")->addChild("Task"), "scene objective");
    lv.cash = text(s.createObject("Cash"), "");
    lv.parking = s.createObject("Parking");
    for (int i = 0; i < 5; ++i) hidden(lv.parking->addChild("Place" + std::to_string(i)));
    lv.manager->objectivedialoge = lv.objective;
    lv.manager->cashtext = lv.cash;
    lv.manager->parkingpos = lv.parking;

    GameObject* soundObject = s.createObject("Sound");
    lv.sound = soundObject->addComponent<level::SoundManager>();
    lv.sound->source1 = soundObject->addChild("Music")->addComponent<audio::AudioSource>();
    lv.sound->source2 = soundObject->addChild("Effects")->addComponent<audio::AudioSource>();
    lv.sound->buttonclick = audio::AudioClip::make("click", 0.1f);
    lv.sound->blinksound = audio::AudioClip::make("blink", 0.1f);
    lv.sound->HornSoundclip = audio::AudioClip::make("horn", 1.0f);
    lv.sound->busdoorOpen = audio::AudioClip::make("busdoor", 0.5f);

    GameObject* outcome = s.createObject("Outcome");
    lv.outcome = outcome->addComponent<level::GameCompleteScript>();
    lv.completeDialog = hidden(s.createObject("LevelCompleteDialog"));
    lv.failDialog = hidden(s.createObject("LevelFailDialog"));
    lv.rateUsDialog = hidden(s.createObject("RateUsDialog"));
    lv.outcome->LevelCompDialog = lv.completeDialog;
    lv.outcome->LevelFailDialog = lv.failDialog;
    lv.outcome->TimeUpDialog = hidden(s.createObject("TimeUpDialog"));
    lv.outcome->RateUsDialoge = lv.rateUsDialog;
    lv.outcome->sound = lv.sound;

    lv.fuelPanel = s.createObject("FuelPanel");
    lv.panelAnimator = lv.fuelPanel->addComponent<animation::Animator>();
    animation::AnimatorController panel;
    panel.parameters = {"open", "close"};
    panel.states = {{"idle", kIdleLength, true, {}}, {"opened", kOpenLength, true, {}},
                    {"closing", kClosingLength, false, {}}};
    panel.transitions = {{-1, 1, {{"open", true}}, false}, {-1, 2, {{"close", true}}, false}};
    lv.panelAnimator->setController(panel);
    lv.bar = lv.fuelPanel->addChild("Bar")->addComponent<engine::Slider>();
    lv.percent = text(lv.fuelPanel->addChild("Percent"), "");
    lv.seconds = text(lv.fuelPanel->addChild("Seconds"), "");
    lv.fuelShort = hidden(s.createObject("FuelShortDialog"));
    lv.timer = s.createObject("Timer")->addComponent<level::TimeerScript>();
    lv.timer->gamecond = lv.outcome;
    lv.timer->timebar = lv.bar;
    lv.timer->percentgText = lv.percent;
    lv.timer->seconds = lv.seconds;
    lv.timer->FuelShortDialoge = lv.fuelShort;
    for (int n = 1; n <= level::LevelManager::kLevelCount; ++n)
      lv.timer->levelsMin.push_back(static_cast<float>(n) / 2);  // distinct per level

    GameObject* hud = s.createObject("HUD");
    lv.receiver = hud->addChild("Receiver")->addComponent<vehiclephysics::StandardInput>();
    lv.gearBox = hud->addChild("GearBox");
    lv.handBrake = hud->addChild("HandBrake");
    lv.controlDialog = hidden(hud->addChild("ControlDialog"));
    lv.backlights = hidden(hud->addChild("BackLights"));
    lv.signals = hud->addChild("Signals");
    hidden(lv.signals->addChild("Right"));
    hidden(lv.signals->addChild("Left"));
    lv.leftOverlay = hidden(hud->addChild("LeftLit"));
    lv.rightOverlay = hidden(hud->addChild("RightLit"));
    lv.hazardOverlay = hidden(hud->addChild("HazardLit"));
    lv.pauseDialog = hidden(hud->addChild("PauseDialog"));
    lv.fuelDialog = hidden(hud->addChild("FuelDialog"));
    lv.speedUp = hidden(hud->addChild("SpeedUp"));
    lv.doorButton = hud->addChild("DoorButton");
    lv.button = hud->addChild("Button");

    lv.controls = s.createObject("Controls")->addComponent<level::GameControl>();
    level::GameControl& c = *lv.controls;
    c.vehiclecontrols = lv.receiver;
    c.gearBox = lv.gearBox;
    c.HandBreak = lv.handBrake;
    c.controldialoge = lv.controlDialog;
    c.sound = lv.sound;
    c.backlights = lv.backlights;
    c.carsignals = lv.signals;
    c.pauseDialoge = lv.pauseDialog;
    c.ObjectiveDialoge = lv.objective;
    c.leftSignalActiveBtn = lv.leftOverlay;
    c.rightSignalActiveBtn = lv.rightOverlay;
    c.parkingSignalActiveBtn = lv.hazardOverlay;
    c.vehicleUiControls = hud;
    c.fuelDialoge = lv.fuelDialog;
    c.timersScript = lv.timer;
    c.fuelbar = lv.fuelPanel;
    c.SpeedUppassengers = lv.speedUp;
    c.rateUsDialoge = lv.rateUsDialog;
    c.busdoorbtn = lv.doorButton;

    if (extraBuild) extraBuild(s, lv);
  }

  enginetest::QuietLog log_;
};

}  // namespace leveltest
