// MainMenuScipt: the main menu's buttons (Play, settings, exit dialog, store and policy
// links), its banner shortly after arrival and the back key, which toggles the exit dialog
// and brings one interstitial with the first opening of each visit.
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace gamestate {
class SoundManager;
}  // namespace gamestate

namespace frontend {

class MainMenuScipt : public engine::Component {
  HW_COMPONENT(MainMenuScipt)
 public:
  gamestate::SoundManager* sound = nullptr;
  engine::GameObject* exitDialogue = nullptr;   // hidden when the scene starts
  engine::GameObject* SettingDialoge = nullptr;  // the settings panel; hidden at start
  engine::GameObject* adTestPanel = nullptr;     // testers' panel over everything; hidden at start

  static constexpr float kBannerDelay = 0.5f;  // s of scaled time after arrival

  void awake() override;
  void update() override;

  void ShowBanner();
  void PlayClicked(engine::GameObject* obj);
  void buttonUnPress(engine::GameObject* obj);
  void MoreApps(engine::GameObject* obj);
  void feedBack(engine::GameObject* obj);
  void exitButton();
  void yesButton();
  void noButton();
  void SettngBtn();
  void SettingDialoge_Cancle();
  void OpenOtherUrl(std::string url);
  void PrivacyPolicy();

 private:
  bool exitadOnce = false;  // the back key has opened the exit dialog with its ad this visit
};

}  // namespace frontend
