// The main menu: the back key and the Exit button around the exit dialog and its
// interstitial, the banner after arrival, Play, and which handlers click.
#include "front-end/main_menu_scipt.h"
#include "front-end/front_end_world.h"
#include "game-state/screen_actions.h"
#include "game-state/screen_notice.h"

#include <functional>

namespace {

using fetest::FrontEndWorld;
using frontend::MainMenuScipt;

class MainMenuTest : public FrontEndWorld {
 protected:
  void SetUp() override {
    FrontEndWorld::SetUp();
    open(fetest::kMainMenu);
    menu = find<MainMenuScipt>();
    ASSERT_NE(menu, nullptr);
    mark();
  }
  bool exitShown() const { return menu->exitDialogue->activeSelf(); }
  MainMenuScipt* menu = nullptr;
};

// Each step: 'B' the back key, 'E' the Exit button, 'N' the dialog's No; then whether the
// dialog is open and how many interstitials were asked for in all.
struct Step {
  char action;
  bool open;
  int requests;
};
struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

TEST_F(MainMenuTest, ExitDialogAndItsInterstitial) {
  const Sequence sequences[] = {
      {"back back back: only the first opening asks", {{'B', true, 1}, {'B', false, 1}, {'B', true, 1}}},
      {"exit button asks every time and leaves the back key's ad",
       {{'E', true, 1}, {'B', false, 1}, {'B', true, 2}, {'B', false, 2}, {'E', true, 3}, {'N', false, 3},
        {'E', true, 4}}},
      {"no closes; the back key then reopens without an ad", {{'B', true, 1}, {'N', false, 1}, {'B', true, 1}}},
  };
  for (const Sequence& seq : sequences) {
    SCOPED_TRACE(seq.name);
    open(fetest::kMainMenu);  // a fresh visit
    menu = find<MainMenuScipt>();
    mark();
    for (const Step& s : seq.steps) {
      SCOPED_TRACE(std::string(1, s.action));
      if (s.action == 'B') back();
      if (s.action == 'E') click<MainMenuScipt>("exitButton");
      if (s.action == 'N') click<MainMenuScipt>("noButton");
      EXPECT_EQ(exitShown(), s.open);
      EXPECT_EQ(interstitialRequests(), s.requests);
    }
    EXPECT_EQ(clicks(), 0) << "the exit dialog's handlers play no click";
  }
}

TEST_F(MainMenuTest, EachVisitStartsWithoutTheBackKeyAd) {
  back();
  back();
  EXPECT_EQ(interstitialRequests(), 1);
  press<MainMenuScipt>("PlayClicked");
  frames();
  ASSERT_EQ(scene(), fetest::kModeSelection);
  back();  // the mode selection's back key returns here
  frames();
  ASSERT_EQ(scene(), fetest::kMainMenu);
  menu = find<MainMenuScipt>();
  mark();
  back();
  EXPECT_TRUE(exitShown());
  EXPECT_EQ(interstitialRequests(), 1);
}

TEST_F(MainMenuTest, BannerHalfASecondAfterArrivalUnlessAlreadyGone) {
  open(fetest::kMainMenu);
  run(0.4);
  EXPECT_EQ(bannerRequests(), 0);
  run(0.2);
  EXPECT_EQ(bannerRequests(), 1);

  open(fetest::kMainMenu);
  run(0.2);
  press<MainMenuScipt>("PlayClicked");
  run(1);
  EXPECT_EQ(scene(), fetest::kModeSelection);
  EXPECT_EQ(bannerRequests(), 0);
}

TEST_F(MainMenuTest, PlayShrinksClicksAndMovesOnWithAnInterstitial) {
  ui::Button* play = press<MainMenuScipt>("PlayClicked");
  ASSERT_NE(play, nullptr);
  EXPECT_FLOAT_EQ(play->transform().localScale().x, 0.8f);
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(interstitialRequests(), 1);
  EXPECT_EQ(scene(), fetest::kMainMenu) << "the switch happens at the end of the frame";
  play->pointerUp();
  EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.0f);
  frames();
  EXPECT_EQ(scene(), fetest::kModeSelection);
}

TEST_F(MainMenuTest, WhichHandlersClick) {
  struct Case {
    const char* op;
    engine::Value arg;
    int clicks;
  };
  const Case cases[] = {
      {"SettngBtn", {}, 1},      {"SettingDialoge_Cancle", {}, 1}, {"MoreApps", {}, 1},
      {"feedBack", {}, 1},       {"OpenOtherUrl", {}, 1},          {"PrivacyPolicy", {}, 0},
      {"exitButton", {}, 0},     {"noButton", {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    open(fetest::kMainMenu);
    mark();
    // The settings panel's close button and the dialog's No are only reachable once shown.
    if (std::string(c.op) == "SettingDialoge_Cancle") find<MainMenuScipt>()->SettingDialoge->setActive(true);
    if (std::string(c.op) == "noButton") find<MainMenuScipt>()->exitDialogue->setActive(true);
    click<MainMenuScipt>(c.op, c.arg);
    EXPECT_EQ(clicks(), c.clicks);
  }
}

TEST_F(MainMenuTest, SettingsOpenAndCloseAndLinksAndQuit) {
  click<MainMenuScipt>("SettngBtn");
  EXPECT_TRUE(menu->SettingDialoge->activeSelf());
  click<MainMenuScipt>("SettingDialoge_Cancle");
  EXPECT_FALSE(menu->SettingDialoge->activeSelf());

  // News points at a placeholder address in this build: see LinksOpenAsADesktopCanOrSaySo.
  click<MainMenuScipt>("feedBack");
  ASSERT_EQ(services->openedUrls.size(), 1u);
  EXPECT_EQ(services->openedUrls[0].rfind("https://", 0), 0u);

  click<MainMenuScipt>("exitButton");
  EXPECT_EQ(services->quitCount, 0);
  click<MainMenuScipt>("yesButton");
  EXPECT_EQ(services->quitCount, 1);
}

// Store links open as the stores' web pages; a placeholder or refused link is not opened
// and the screen says so in one line.
TEST_F(MainMenuTest, LinksOpenAsADesktopCanOrSaySo) {
  struct Case {
    const char* name;
    std::function<void()> press;
    const char* opened;  // null: nothing opened, the notice shown
  };
  const Case cases[] = {
      {"rate us", [this] { click<MainMenuScipt>("feedBack"); },
       "https://play.google.com/store/apps/details?id=com.haulwise.tanker"},
      {"more games", [this] { click<MainMenuScipt>("MoreApps"); },
       "https://play.google.com/store/search?q=pub:Haulwise"},
      {"privacy: a placeholder", [this] { click<MainMenuScipt>("PrivacyPolicy"); }, nullptr},
      {"news: a placeholder", [this] { click<MainMenuScipt>("OpenOtherUrl"); }, nullptr},
      {"refused by the desktop", [this] { menu->OpenOtherUrl("ftp://files.haulwise.games/x"); },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services->openedUrls.clear();
    if (auto* n = engine.findObjectOfType<gamestate::ScreenNotice>(true)) n->text.clear();
    c.press();
    auto* notice = engine.findObjectOfType<gamestate::ScreenNotice>(true);
    if (c.opened) {
      EXPECT_EQ(services->openedUrls, std::vector<std::string>{c.opened});
      EXPECT_TRUE(!notice || notice->text.empty());
    } else {
      EXPECT_TRUE(services->openedUrls.empty());
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->text, gamestate::kLinkFailed);
    }
  }
  frames(static_cast<int>(gamestate::ScreenNotice::kShownFor / fetest::kDt) + 2);
  EXPECT_TRUE(engine.findObjectOfType<gamestate::ScreenNotice>(true)->text.empty()) << "the line goes again";
}

}  // namespace
