// The shared fixture of the front-end tests: the shared test world with recording services, the
// simulated ad network, a null sound device, the four front-end screens in the build list
// (the garage with a small known catalogue) and an empty stand-in for the level scene when a
// test asks for one. Buttons are found and pressed the way a finger would: the first active
// button bound to an operation.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "front-end/mode_selection.h"
#include "game-state/truck_catalog.h"
#include "monetisation/ads_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/quiet_log.h"
#include "support/temp_folder.h"
#include "support/test_services.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/render/quality.h"
#include "platform/ui/button.h"
#include "scenes/level_selection_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/mode_selection_scene.h"
#include "scenes/vehicle_selection_scene.h"
#include "support/world_fixture.h"

namespace fetest {

inline constexpr float kDt = 1.0f / 60;  // s per frame

enum Scene { kMainMenu = 1, kModeSelection = 2, kLevelSelection = 3, kVehicleSelection = 4, kLevel = 5 };

// Three trucks: the first free, the others with known prices and stat targets.
inline gamestate::TruckCatalog testCatalog() {
  gamestate::TruckCatalog c;
  c.trucks = {{"Free", 0, {1, 0, 0, 1}, {0.1f, 0.2f, 0.3f, 0.4f}, {}, {}},
              {"Mid", 1500, {0, 1, 0, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {}, {}},
              {"Top", 9000, {0, 0, 1, 1}, {1.0f, 0.9f, 0.8f, 0.7f}, {}, {}}};
  return c;
}

class FrontEndWorld : public testsupport::WorldFixture {
 protected:
  FrontEndWorld() {
    frameTime = kDt;
    // The ad manager's template reads its settings file: keep the user's own out of it.
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    services = enginetest::useTestServices(engine);
    adSettings.loadLatency = 0;
  }

  void SetUp() override {
    sdk = &ads::install(engine, adSettings);
    sounds = &audio::AudioSystem::of(engine);
    frontend::ModeSelection::FreeMoode = false;  // as at every start of the game
    render::QualitySettings::setQualityLevel(4);
    // Made up front, so that it logs every request the screens make from their first frame.
    if (auto* a = monetisation::AdsManager::instance()) a->debugLogEnable = true;
    auto& list = engine.buildList();
    list.add(kMainMenu, "MainMenu", scenes::buildMainMenuScene);
    list.add(kModeSelection, "ModeSelection", scenes::buildModeSelectionScene);
    list.add(kLevelSelection, "LevelSelection", scenes::buildLevelSelectionScene);
    list.add(kVehicleSelection, "VehicleSelection",
             [](engine::Scene& s) { scenes::buildVehicleSelectionSceneWith(s, testCatalog()); });
  }

  // An empty level scene, for the moves that go into it.
  void addLevelScene() { engine.buildList().add(kLevel, "Level", [](engine::Scene&) {}); }

  // Builds the scene and runs its first frame; the records start just before it.
  void open(int scene) {
    mark();
    engine.loadSceneNow(scene);
    frames();
  }
  int scene() const { return engine.activeScene() ? engine.activeScene()->buildIndex() : -1; }
  engine::PrefStore& prefs() { return engine.prefs(); }

  template <class T>
  T* find() const {
    return engine.findObjectOfType<T>(true);
  }

  // ---- Buttons ----------------------------------------------------------------------------
  ui::Button* buttonFor(const engine::TypeInfo& type, const std::string& op, engine::Value arg = {}) {
    const engine::Value* a = std::holds_alternative<std::monostate>(arg) ? nullptr : &arg;
    for (ui::Button* b : ui::Button::activeButtons(engine))
      if (b->boundTo(type, op, a)) return b;
    ADD_FAILURE() << "no active button bound to " << type.name << "." << op;
    return nullptr;
  }
  template <class T>
  ui::Button* click(const std::string& op, engine::Value arg = {}) {
    ui::Button* b = buttonFor(T::staticType(), op, arg);
    if (b) b->click();
    return b;
  }
  template <class T>
  ui::Button* press(const std::string& op, engine::Value arg = {}) {
    ui::Button* b = buttonFor(T::staticType(), op, arg);
    if (b) b->pointerDown();
    return b;
  }
  void back() {
    engine.input().pressBack();
    frames();
  }

  // ---- Records since the last mark --------------------------------------------------------
  void mark() {
    logMark_ = engine::Log::total();
    soundMark_ = sounds->total();
  }
  int logCount(const std::string& text) const {
    int n = 0;
    for (const auto* line : engine::Log::since(logMark_)) n += line->text == text;
    return n;
  }
  bool logged(const std::string& text) const { return logCount(text) > 0; }
  int interstitialRequests() const { return logCount("ShowAppLovin Interstitial At Adsmanager"); }
  int bannerRequests() const { return logCount("Show Applovin Banner At Adsmanager"); }
  int clicks() const { return sounds->count("buttonclick", soundMark_); }

  engine::TestServices* services = nullptr;
  ads::Settings adSettings = ads::Settings::headless();
  ads::Sdk* sdk = nullptr;
  audio::AudioSystem* sounds = nullptr;

 private:
  std::size_t logMark_ = 0;
  std::size_t soundMark_ = 0;
};

}  // namespace fetest
