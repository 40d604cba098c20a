// GameControl, dialog half: pause and resume, restart, next level, main menu, the
// objective, fuel-short and rate-us dialogs, links, and the back key. Pausing is the time
// scale: 0 freezes everything that runs in scaled time; every way out of the level puts
// it back to 1 first.
#include "game-state/constants.h"
#include "game-state/pref_keys.h"
#include "game-state/screen_actions.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "level/map_manager.h"
#include "level/timeer_script.h"
#include "level/vehicle_sound_switch.h"
#include "monetisation/ads_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

namespace level {

using engine::GameObject;
using gamestate::isShown;
using gamestate::pressEffect;
using gamestate::setShown;
namespace keys = gamestate::keys;

namespace {
constexpr int kMainMenuScene = 1;
}

void GameControl::click() { gamestate::clickSound(sound); }

bool GameControl::startLeaving() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void GameControl::reloadLevel() {
  engine().setTimeScale(1);
  if (engine::Scene* scene = engine().activeScene()) engine().loadSceneAsync(scene->name());
}

void GameControl::pauseWithoutAds() {
  engine().setTimeScale(0);
  setShown(pauseDialoge, true);
  if (sound) sound->pauseSounds(false);
  pauseVehicleSounds(false);
}

void GameControl::resumeDriving() {
  isGamePause = false;
  engine().setTimeScale(1);
  setShown(pauseDialoge, false);
  if (sound) sound->pauseSounds(true);
  pauseVehicleSounds(true);
  if (auto* ads = monetisation::AdsManager::instance()) ads->Hide_mRecBanner();
}

// The back key closes the topmost thing: the rate-us question over a completion ("not now"),
// the map, else the pause dialog (back to driving, sounds and all), else it pauses. Never a
// frozen, silent game without a dialog.
void GameControl::update() {
  if (!engine().input().backKeyDown() || leaving_) return;
  if (isShown(rateUsDialoge)) {
    RateUs_NotNow();
    return;
  }
  if (gamestate::Constants::LevelOver) return;
  if (map && map->isOpen()) {
    map->Cancle();
  } else if (isShown(pauseDialoge)) {
    resumeDriving();
  } else {
    pauseWithoutAds();
  }
}

void GameControl::onApplicationFocus(bool focused) {
  if (focused || gamestate::Constants::LevelOver || leaving_) return;
  // Only a running level: the map, a dialog that froze it or the pause already hold it.
  if (engine().timeScale() == 0 || isShown(pauseDialoge)) return;
  // Our own full-screen ad takes the focus: the player is still here.
  if (auto* ads = monetisation::AdsManager::instance(); ads && ads->fullscreenAdShown()) return;
  pauseWithoutAds();
}

void GameControl::PauseButtonClicked(GameObject*) {
  isGamePause = true;
  click();
  engine().setTimeScale(0);
  setShown(pauseDialoge, true);
  if (sound) sound->pauseSounds(false);
  pauseVehicleSounds(false);
  if (auto* ads = monetisation::AdsManager::instance()) {
    ads->Show_mRecBanner();
    ads->ShowInterstitial();
  }
}

void GameControl::ResumeButtonClicked(GameObject* obj) {
  pressEffect(obj);
  click();
  resumeDriving();
}

void GameControl::RestartButtonClicked(GameObject* obj) {
  if (!startLeaving()) return;
  pressEffect(obj);
  click();
  reloadLevel();  // "levelno" is unchanged: the same level again
}

void GameControl::LevelCompleteRestart(GameObject* obj) {
  if (!startLeaving()) return;
  pressEffect(obj);
  click();
  // Completion already moved "levelno" on (to 1 after the last level): step back.
  const int completed = gamestate::levelToPlay(prefs()) - 1;
  prefs().setInt(keys::levelNo, completed >= 1 ? completed : GameCompleteScript::kLastLevel);
  reloadLevel();
}

void GameControl::NextLevelButtonClicked(GameObject* obj) {
  if (!startLeaving()) return;
  pressEffect(obj);
  click();
  reloadLevel();  // completion already stored the next level
}

void GameControl::MainMenuClicked(GameObject* obj) {
  if (!startLeaving()) return;
  pressEffect(obj);
  click();
  engine().setTimeScale(1);
  if (auto* ads = monetisation::AdsManager::instance()) ads->Hide_mRecBanner();
  engine().loadSceneAsync(kMainMenuScene);
}

void GameControl::objectiveok() {
  click();
  setShown(ObjectiveDialoge, false);
  setShown(controldialoge, true);
  if (auto* ads = monetisation::AdsManager::instance()) ads->Hide_mRecBanner();
}

void GameControl::FuelDialogeNo() {
  click();
  engine().setTimeScale(1);
  setShown(fuelDialoge, false);
}

// The refill starts at once; it waits neither for the video to end nor for its reward.
void GameControl::FuelWatchVideo() {
  auto* ads = monetisation::AdsManager::instance();
  if (ads && ads->CheckRewardedVideoIsAvailable()) {
    ads->ShowRewardedVideo("");
    setShown(fuelDialoge, false);
    engine().setTimeScale(1);
    if (auto* animator = fuelbar ? fuelbar->getComponent<animation::Animator>() : nullptr) {
      animator->setBool("close", false);
      animator->setBool("open", true);
    }
    if (timersScript) timersScript->ResetTime();
    return;
  }
  setShown(fuelDialoge, false);
  engine().setTimeScale(1);
}

void GameControl::feedBack(GameObject* obj) {
  pressEffect(obj);
  click();
  if (auto* ads = monetisation::AdsManager::instance()) ads->RateUs();
}

void GameControl::RateUs_IlikeIt() {
  click();
  setShown(rateUsDialoge, false);
  if (auto* ads = monetisation::AdsManager::instance()) ads->RateUs();
  prefs().setInt(keys::rateUsCounter, gamestate::kRateUsNever);
}

void GameControl::RateUs_NotNow() {
  click();
  setShown(rateUsDialoge, false);
}

void GameControl::OpenOtherUrl(std::string url) {
  click();
  gamestate::openLink(engine(), url);
}

}  // namespace level
