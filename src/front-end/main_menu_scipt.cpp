/*
 * Handles the main menu's buttons, its panels and the back key, and asks the ads manager for a
 * banner, interstitials and its link pages. Panels are opened and closed by switching their
 * objects on and off, and the back key reads that same state to decide what to close. The ads
 * manager is looked up at each use and skipped when there is none, so the menu works without it.
 */
#include "front-end/main_menu_scipt.h"

#include "game-state/screen_actions.h"
#include "game-state/sound_manager.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"

namespace frontend {

void MainMenuScipt::describe(engine::Describer<MainMenuScipt>& d) {
  d.field("sound", &MainMenuScipt::sound)
      .field("exitDialogue", &MainMenuScipt::exitDialogue)
      .field("SettingDialoge", &MainMenuScipt::SettingDialoge)
      .field("adTestPanel", &MainMenuScipt::adTestPanel)
      .field("exitadOnce", &MainMenuScipt::exitadOnce)
      .operation("ShowBanner", &MainMenuScipt::ShowBanner)
      .operation("PlayClicked", &MainMenuScipt::PlayClicked)
      .operation("buttonUnPress", &MainMenuScipt::buttonUnPress)
      .operation("MoreApps", &MainMenuScipt::MoreApps)
      .operation("feedBack", &MainMenuScipt::feedBack)
      .operation("exitButton", &MainMenuScipt::exitButton)
      .operation("yesButton", &MainMenuScipt::yesButton)
      .operation("noButton", &MainMenuScipt::noButton)
      .operation("SettngBtn", &MainMenuScipt::SettngBtn)
      .operation("SettingDialoge_Cancle", &MainMenuScipt::SettingDialoge_Cancle)
      .operation("OpenOtherUrl", &MainMenuScipt::OpenOtherUrl)
      .operation("PrivacyPolicy", &MainMenuScipt::PrivacyPolicy);
}
HW_REGISTER(MainMenuScipt)

void MainMenuScipt::awake() {
  // The flag is a registered field, so it is cleared here rather than relying on its loaded value.
  // Each time the menu awakes, the back key may bring up one more interstitial.
  exitadOnce = false;
  // The name must match the operation registered in describe.
  invoke("ShowBanner", kBannerDelay);
}

void MainMenuScipt::ShowBanner() {
  if (auto* a = monetisation::AdsManager::instance()) a->ShowBanner();
}

// Each branch returns, so one press closes one thing. With settings open over the exit dialog, the
// first press closes settings, the second the exit dialog, and a third opens it again.
void MainMenuScipt::update() {
  if (!engine().input().backKeyDown()) return;
  // Back closes what is on top: the ad test panel over everything, then the settings panel.
  if (adTestPanel && adTestPanel->activeSelf()) {
    adTestPanel->setActive(false);
    return;
  }
  if (SettingDialoge && SettingDialoge->activeSelf()) {
    SettingDialoge->setActive(false);
    return;
  }
  // Back on the open exit dialog works like noButton: it closes the dialog and does not quit.
  if (exitDialogue && exitDialogue->activeSelf()) {
    exitDialogue->setActive(false);
    return;
  }
  gamestate::setShown(exitDialogue, true);
  if (!exitadOnce) {
    // Set even when there is no ads manager, so the one chance is used up by the first opening,
    // not by an ad actually shown.
    exitadOnce = true;
    if (auto* a = monetisation::AdsManager::instance()) a->ShowInterstitial();
  }
}

void MainMenuScipt::PlayClicked(engine::GameObject* obj) {
  gamestate::pressEffect(obj);
  gamestate::clickSound(sound);
  // Moves to the next scene in order, so the scene after the menu must stay the one that play
  // leads to.
  gamestate::loadRelativeScene(engine(), 1);
  // Asked after the switch, in the same frame; the switch does not wait for it.
  if (auto* a = monetisation::AdsManager::instance()) a->ShowInterstitial();
}

void MainMenuScipt::buttonUnPress(engine::GameObject* obj) { gamestate::releaseEffect(obj); }

void MainMenuScipt::MoreApps(engine::GameObject* obj) {
  gamestate::pressEffect(obj);
  gamestate::clickSound(sound);
  if (auto* a = monetisation::AdsManager::instance()) a->MoreApps();
}

void MainMenuScipt::feedBack(engine::GameObject* obj) {
  gamestate::pressEffect(obj);
  gamestate::clickSound(sound);
  if (auto* a = monetisation::AdsManager::instance()) a->RateUs();
}

// Does not look at or set exitadOnce: each tap asks for an interstitial, and the back key's single
// one is still to come afterwards.
void MainMenuScipt::exitButton() {
  gamestate::setShown(exitDialogue, true);
  if (auto* a = monetisation::AdsManager::instance()) a->ShowInterstitial();
}

// Quits at once, since the exit dialog has already asked the question.
void MainMenuScipt::yesButton() { engine().services().quit(); }

void MainMenuScipt::noButton() { gamestate::setShown(exitDialogue, false); }

void MainMenuScipt::SettngBtn() {
  gamestate::clickSound(sound);
  gamestate::setShown(SettingDialoge, true);
}

// Only hides the panel; it undoes none of the settings changed while it was open.
void MainMenuScipt::SettingDialoge_Cancle() {
  gamestate::clickSound(sound);
  gamestate::setShown(SettingDialoge, false);
}

void MainMenuScipt::OpenOtherUrl(std::string url) {
  gamestate::clickSound(sound);
  gamestate::openLink(engine(), url);
}

// Unlike the other link buttons, this one plays no click sound.
void MainMenuScipt::PrivacyPolicy() {
  if (auto* a = monetisation::AdsManager::instance()) a->PrivacyPolicy();
}

}  // namespace frontend
