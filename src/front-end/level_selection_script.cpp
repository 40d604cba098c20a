/*
 * Runs the level screen from the preference store: the unlock keys decide which lock overlays
 * show, and the chosen level number is written there before the scene changes. Scenes are reached
 * by their distance from this one, so the order of scenes in the game matters to every move made
 * here. Unlocking by video rewrites the keys and then refreshes the overlays from them, which
 * keeps the store the one source for what is locked.
 */
#include "front-end/level_selection_script.h"

#include "front-end/mode_selection.h"
#include "game-state/pref_keys.h"
#include "game-state/screen_actions.h"
#include "game-state/sound_manager.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"

namespace frontend {

void LevelSelectionScript::describe(engine::Describer<LevelSelectionScript>& d) {
  d.field("levelsLock", &LevelSelectionScript::levelsLock)
      .field("sound", &LevelSelectionScript::sound)
      .field("lockDialog", &LevelSelectionScript::lockDialog)
      .field("loading", &LevelSelectionScript::loading)
      .field("videoWarningText", &LevelSelectionScript::videoWarningText)
      .operation("LevelSelect", &LevelSelectionScript::LevelSelect)
      .operation("LockClicked", &LevelSelectionScript::LockClicked)
      .operation("LockDialogeOkBtn", &LevelSelectionScript::LockDialogeOkBtn)
      .operation("ButtonPressed", &LevelSelectionScript::ButtonPressed)
      .operation("ButtonReleased", &LevelSelectionScript::ButtonReleased)
      .operation("WatchVideoToUnlock", &LevelSelectionScript::WatchVideoToUnlock)
      .operation("BackClicked", &LevelSelectionScript::BackClicked)
      .operation("OpenOtherUrl", &LevelSelectionScript::OpenOtherUrl)
      .operation("DisableText", &LevelSelectionScript::DisableText);
}
HW_REGISTER(LevelSelectionScript)

void LevelSelectionScript::awake() {
  // The overlays are set before the ad is asked for, so they do not depend on an ads manager being
  // there.
  SetLock();
  if (auto* a = monetisation::AdsManager::instance()) a->ShowInterstitial();
}

void LevelSelectionScript::update() {
  if (!engine().input().backKeyDown()) return;
  if (lockDialog && lockDialog->activeSelf()) {
    lockDialog->setActive(false);  // the dialog over the levels closes first
    return;
  }
  // One scene back, the same step BackClicked takes, but without the click sound and press effect.
  gamestate::loadRelativeScene(engine(), -1);
}

// Level 1 is written as open on every call, so there is always a level to play even with an empty
// store. Levels count from 1 and children from 0: level 3's overlay is child 2, and it is active
// only while level 3 is locked. Call this again after any change to an unlock key.
void LevelSelectionScript::SetLock() {
  prefs().setInt(gamestate::unlockLevelKey(1), gamestate::kOpen);
  if (!levelsLock) return;
  for (int level = 1; level <= levelsLock->childCount(); ++level)
    levelsLock->child(level - 1)->setActive(!gamestate::levelUnlocked(prefs(), level));
}

// The level buttons' press handler has already clicked: one tap, one click.
void LevelSelectionScript::LevelSelect(int levelnum) {
  // Stored before the load is asked for, so the choice is in place whichever scene follows.
  prefs().setInt(gamestate::keys::levelNo, levelnum);
  gamestate::setShown(loading, true);
  // Free mode skips the garage: the level scene sits two places on.
  const int offset = ModeSelection::FreeMoode ? 2 : 1;
  // A load that is refused leaves the player here, so the loading screen has to come down again or
  // it would cover the levels.
  if (!gamestate::loadRelativeScene(engine(), offset)) gamestate::setShown(loading, false);
}

// No level number comes in, so every locked level opens the same dialog.
void LevelSelectionScript::LockClicked() {
  gamestate::clickSound(sound);
  gamestate::setShown(lockDialog, true);
}

void LevelSelectionScript::LockDialogeOkBtn(engine::GameObject* obj) {
  gamestate::clickSound(sound);
  gamestate::pressEffect(obj);
  gamestate::setShown(lockDialog, false);
}

void LevelSelectionScript::ButtonPressed(engine::GameObject* obj) {
  gamestate::clickSound(sound);
  gamestate::pressEffect(obj);
}

void LevelSelectionScript::ButtonReleased(engine::GameObject* obj) { gamestate::releaseEffect(obj); }

void LevelSelectionScript::WatchVideoToUnlock(int levelnum) {
  auto* a = monetisation::AdsManager::instance();
  if (a && a->CheckRewardedVideoIsAvailable()) {
    // Opened before the video plays: closing it early still leaves the level open.
    VideoShown(levelnum);
    // Nothing here waits for the video's result.
    a->ShowRewardedVideo({});
    return;
  }
  gamestate::setShown(videoWarningText, true);
  // Scheduled by the name registered in describe, so the two strings must change together.
  invoke("DisableText", kWarningSeconds);
}

void LevelSelectionScript::VideoShown(int num) {
  // The batch lasts until the function returns, so the level 1 write inside SetLock falls within
  // it too. The scene does not change here: the level is chosen and its overlay lifted, but the
  // player still has to start it.
  engine::PrefBatch unlock(prefs());  // the level opened and chosen together
  prefs().setInt(gamestate::unlockLevelKey(num), gamestate::kOpen);
  prefs().setInt(gamestate::keys::levelNo, num);
  SetLock();
}

void LevelSelectionScript::DisableText() { gamestate::setShown(videoWarningText, false); }

void LevelSelectionScript::BackClicked(engine::GameObject* obj) {
  gamestate::clickSound(sound);
  gamestate::pressEffect(obj);
  gamestate::loadRelativeScene(engine(), -1);
}

void LevelSelectionScript::OpenOtherUrl(std::string url) {
  gamestate::clickSound(sound);
  gamestate::openLink(engine(), url);
}

}  // namespace frontend
