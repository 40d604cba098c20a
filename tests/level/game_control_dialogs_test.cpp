// The dialog half of the level controls: pause and resume, the back key, restart, next
// level and main menu after a completion, and the objective, fuel-short and rate-us answers.
#include "level_world.h"
#include "platform/audio/audio_listener.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace leveltest {
namespace {

using gamestate::Constants;

// Calls the dialog handlers of a built level and reads back the state they share: time scale,
// dialogs, listener volume, vehicle sound calls and preferences. SetUp stores level 3 before it
// loads, since the level number is read while the level starts. Handlers act at once, whereas the
// back key and scene loads need frames, hence pressBack and reloaded. Each build fills lv anew, so
// call c() again after a reload instead of keeping its reference.
class DialogsTest : public LevelWorld {
 protected:
  void SetUp() override {
    prefs().setInt("levelno", 3);
    startLevel();
  }
  level::GameControl& c() { return *lv.controls; }
  // The press is only noted by the input, so a frame must run before the controls react to it.
  void pressBack() {
    engine.input().pressBack();
    frames();
  }
  // Runs frames until the level scene has been built again.
  bool reloaded(int buildsBefore) {
    // The old level has the same build index, so the index alone proves nothing. The build
    // counter, read before the click, tells the new scene from the old one.
    return runUntil([&] { return builds > buildsBefore && engine.activeScene() &&
                                 engine.activeScene()->buildIndex() == kLevelScene; },
                    1.0);
  }
};

TEST_F(DialogsTest, PauseFreezesSilencesAndShowsAds) {
  Impressions impressions;
  const int clicks = buttonClicks();
  c().PauseButtonClicked(lv.button);
  EXPECT_TRUE(c().isGamePause);
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(shown(lv.pauseDialog));
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0);
  EXPECT_FALSE(lv.sound->source2->enabled());
  // The list is not cleared after SetUp, so equality also shows that starting the level made no
  // call.
  EXPECT_EQ(vehicleSounds.calls, std::vector<bool>{false});
  EXPECT_EQ(impressions.count("MRect"), 1);
  EXPECT_EQ(buttonClicks() - clicks, 1);
  EXPECT_FLOAT_EQ(lv.button->transform().localScale().x, 1);  // no press effect

  c().ResumeButtonClicked(lv.button);
  EXPECT_FALSE(c().isGamePause);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_FALSE(shown(lv.pauseDialog));
  EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 1);
  EXPECT_TRUE(lv.sound->source2->enabled());
  EXPECT_EQ(vehicleSounds.calls, (std::vector<bool>{false, true}));
  // Resume shrinks the pressed button to 0.8, while pause left it at 1.
  EXPECT_FLOAT_EQ(lv.button->transform().localScale().x, 0.8f);
}

// The back key pauses without the button's ads; the second press goes back to driving
// with the sound back: never a frozen, silent game without a dialog.
TEST_F(DialogsTest, BackKeyPausesThenDrivesOnWithTheSoundBack) {
  Impressions impressions;
  pressBack();
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
  EXPECT_TRUE(shown(lv.pauseDialog));
  // The back key freezes the game without setting isGamePause, so the flag alone cannot tell
  // whether the game stands still.
  EXPECT_FALSE(c().isGamePause);
  EXPECT_FALSE(lv.sound->source2->enabled());
  pressBack();
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_FALSE(shown(lv.pauseDialog));
  EXPECT_TRUE(lv.sound->source2->enabled());
  frames(5);  // no press: nothing changes
  EXPECT_FALSE(shown(lv.pauseDialog));
  pressBack();
  EXPECT_TRUE(shown(lv.pauseDialog));
  EXPECT_EQ(vehicleSounds.calls, (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(impressions.types.empty());  // the back key shows no ads
  // The resume button must also end a pause that the back key began.
  c().ResumeButtonClicked(lv.button);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

TEST_F(DialogsTest, BackKeyDoesNothingOnceTheLevelIsOver) {
  struct Case {
    const char* name;
    void (*outcome)(level::GameCompleteScript&);
  };
  using O = level::GameCompleteScript;
  for (const Case& k : {Case{"complete", [](O& o) { o.LevelComplete(); }}, Case{"failed", [](O& o) { o.LevelFail(); }},
                        Case{"time up", [](O& o) { o.TimeUp(); }}}) {
    SCOPED_TRACE(k.name);
    // A completion leaves the time scale at 0 and the level over, so each case needs a level of
    // its own.
    startLevel();
    k.outcome(*lv.outcome);
    engine.setTimeScale(1);  // to see that the back key leaves it alone
    // Ending the level may switch the vehicle sounds too; from here the list holds only what the
    // back key causes.
    vehicleSounds.calls.clear();
    pressBack();
    EXPECT_FALSE(shown(lv.pauseDialog));
    EXPECT_FLOAT_EQ(engine.timeScale(), 1);
    EXPECT_TRUE(vehicleSounds.calls.empty());
  }
}

// The rate-us question lies over the completion dialog: the back key answers it "not now"
// (the top-most thing closes), and leaves the completion dialog to its buttons.
TEST_F(DialogsTest, BackKeyAnswersTheRateUsQuestionNotNow) {
  prefs().setInt("rateuscounter", 1);
  lv.outcome->LevelComplete();
  // Raised by hand, so the test does not depend on when a completion asks the question.
  lv.rateUsDialog->setActive(true);
  // Read after the completion, so that a change made by LevelComplete is not blamed on the back
  // key.
  const int counter = prefs().getInt("rateuscounter");
  pressBack();
  EXPECT_FALSE(shown(lv.rateUsDialog));
  EXPECT_TRUE(shown(lv.completeDialog));
  EXPECT_EQ(prefs().getInt("rateuscounter"), counter);  // not "never again"
  EXPECT_TRUE(static_cast<engine::TestServices&>(engine.services()).openedUrls.empty());
  // With the question gone, a second press must neither close the completion dialog nor open the
  // pause dialog.
  pressBack();
  EXPECT_TRUE(shown(lv.completeDialog));
  EXPECT_FALSE(shown(lv.pauseDialog));
}

TEST_F(DialogsTest, RestartAndNextLevelAfterACompletion) {
  struct Case {
    int played;
    int restartPlays;
    int nextPlays;
  };
  // Restart replays the completed level and next adds one, except after the last: 15 leads to 1,
  // not 16.
  for (const Case& k : {Case{4, 4, 5}, Case{15, 15, 1}, Case{1, 1, 2}}) {
    SCOPED_TRACE("completed level " + std::to_string(k.played));
    for (bool restart : {true, false}) {
      SCOPED_TRACE(restart ? "restart" : "next level");
      prefs().setInt("levelno", k.played);
      startLevel();
      ASSERT_EQ(level::LevelManager::LevelNumber, k.played);
      lv.outcome->LevelComplete();
      ASSERT_FLOAT_EQ(engine.timeScale(), 0);
      const int before = builds;
      if (restart)
        c().LevelCompleteRestart(lv.button);
      else
        c().NextLevelButtonClicked(lv.button);
      // Checked before the reload, so it is the handler itself that ends the freeze.
      EXPECT_FLOAT_EQ(engine.timeScale(), 1);
      ASSERT_TRUE(reloaded(before));
      frames();  // the new scene's first frame: its starts
      EXPECT_EQ(level::LevelManager::LevelNumber, restart ? k.restartPlays : k.nextPlays);
      // LevelOver is static and outlives the scene, so the new level has to clear it.
      EXPECT_FALSE(Constants::LevelOver);
    }
  }
}

TEST_F(DialogsTest, RestartFromThePauseDialogPlaysTheSameLevel) {
  c().PauseButtonClicked(lv.button);
  const int before = builds;
  c().RestartButtonClicked(lv.button);
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  ASSERT_TRUE(reloaded(before));
  EXPECT_EQ(level::LevelManager::LevelNumber, 3);
  // The stored number is checked as well, since a changed preference would show only at the next
  // load.
  EXPECT_EQ(prefs().getInt("levelno"), 3);
}

TEST_F(DialogsTest, MainMenuRunsAtNormalSpeed) {
  c().PauseButtonClicked(lv.button);
  c().MainMenuClicked(lv.button);
  // The time scale belongs to the engine, not the scene, so the pause's 0 would otherwise follow
  // the player into the menu.
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  ASSERT_TRUE(runUntil([&] { return engine.activeScene()->buildIndex() == kMainMenuScene; }, 1.0));
}

TEST_F(DialogsTest, ObjectiveOkOffersTheControlChoice) {
  ASSERT_TRUE(shown(lv.objective));
  const int clicks = buttonClicks();
  c().objectiveok();
  EXPECT_FALSE(shown(lv.objective));
  EXPECT_TRUE(shown(lv.controlDialog));
  EXPECT_EQ(buttonClicks() - clicks, 1);
}

TEST_F(DialogsTest, FuelShortAnswersUnfreezeTheGame) {
  for (bool watch : {false, true}) {
    SCOPED_TRACE(watch ? "watch, no video ready" : "no thanks");
    lv.fuelDialog->setActive(true);
    lv.bar->maxValue = 100;
    lv.bar->setValue(15);
    engine.setTimeScale(0);
    if (watch)
      c().FuelWatchVideo();
    else
      c().FuelDialogeNo();
    EXPECT_FALSE(shown(lv.fuelDialog));
    EXPECT_FLOAT_EQ(engine.timeScale(), 1);
    // A running refill adds one a frame, so three frames would show 18 instead of 15.
    frames(3);
    EXPECT_FLOAT_EQ(lv.bar->value(), 15);  // no refill
  }
}

TEST_F(DialogsTest, WatchingAReadyVideoRefillsTheBarAtOnce) {
  ads::Sdk& sdk = ads::install(engine, ads::Settings::headless());
  sdk.setHeld(ads::AdFormat::Rewarded, true);
  Impressions impressions;
  // The rewarded video is not ready at once, and asking too early would take the no-video path
  // tested above.
  ASSERT_TRUE(runUntil([] { return monetisation::AdsManager::instance()->CheckRewardedVideoIsAvailable(); }, 2.0));
  Constants::tankFill = true;
  lv.bar->maxValue = 100;
  lv.bar->setValue(15);
  // Set beforehand so that the later check sees "close" being cleared, not merely never set.
  lv.panelAnimator->setBool("close", true);
  lv.fuelDialog->setActive(true);
  engine.setTimeScale(0);
  c().FuelWatchVideo();
  EXPECT_EQ(impressions.count("RewardedVideo"), 1);
  EXPECT_FALSE(shown(lv.fuelDialog));
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
  EXPECT_TRUE(lv.panelAnimator->getBool("open"));
  EXPECT_FALSE(lv.panelAnimator->getBool("close"));
  frames(3);
  EXPECT_FLOAT_EQ(lv.bar->value(), 18);  // one step a frame from where it stood
  EXPECT_EQ(lv.percent->text, "18 %");
}

TEST_F(DialogsTest, RateUsAnswers) {
  prefs().setInt("rateuscounter", 1);
  lv.rateUsDialog->setActive(true);
  c().RateUs_NotNow();
  EXPECT_FALSE(shown(lv.rateUsDialog));
  EXPECT_EQ(prefs().getInt("rateuscounter"), 1);
  // The first answer closed the dialog, so it is raised again for the second one.
  lv.rateUsDialog->setActive(true);
  c().RateUs_IlikeIt();
  EXPECT_FALSE(shown(lv.rateUsDialog));
  // Liking the game stores -1, while "not now" left the counter at 1.
  EXPECT_EQ(prefs().getInt("rateuscounter"), -1);
}

TEST_F(DialogsTest, OtherLinksOpenWithTheSystemHandler) {
  c().OpenOtherUrl("https://haulwise.games/more");
  auto& services = static_cast<engine::TestServices&>(engine.services());
  // An assertion, because back() on an empty vector is undefined.
  ASSERT_FALSE(services.openedUrls.empty());
  EXPECT_EQ(services.openedUrls.back(), "https://haulwise.games/more");
}

}  // namespace
}  // namespace leveltest
