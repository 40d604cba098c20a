// Full-screen ads: readiness, the frequency cap, focus taken and given back, rewards only
// after the video has played, closing rules and refused shows.
#include "ads_fixture.h"

namespace adstest {
namespace {

using ads::AdFormat;

// Plays full-screen ads from show to hidden and checks what the player and the game get on the
// way: focus, rewards, refusals and the moment an ad may close. Most tests load an ad, show it,
// pump so that queued events reach the recorder, end the ad and pump again. Calls that show or end
// an ad change readiness at once, while focus and events follow at a pump. The frequency cap cases
// build their own SDK because they need another cap and a fresh clock.
TEST_F(AdsTest, ShowTakesTheFocusAtTheNextPumpAndGivesItBackBeforeHidden) {
  start();
  loaded(AdFormat::Interstitial, "i");
  heard.clear();
  sdk.showInterstitial("i");
  EXPECT_TRUE(focus);  // not inside the game's own call
  // Pumping at an unchanged time still delivers what is queued.
  at(sdk.now());
  EXPECT_FALSE(focus);
  EXPECT_TRUE(sdk.overlay().fullscreen.shown);
  ASSERT_TRUE(sdk.finishFullscreen(false));
  at(sdk.now());
  EXPECT_TRUE(focus);
  // Focus returns before the hidden event, so a handler of hidden already runs with the game
  // focused.
  EXPECT_EQ(heard, (std::vector<std::string>{"focus:lost", "interstitial:displayed:i", "focus:gained",
                                             "interstitial:hidden:i"}));
  EXPECT_FALSE(sdk.overlay().fullscreen.shown);
}

// An ad returns the focus only if it was the one to take it; hidden is still raised.
TEST_F(AdsTest, FocusLostElsewhereIsNotGivenBack) {
  start();
  loaded(AdFormat::AppOpen, "o");
  focus = false;  // the player had left the window
  sdk.showAppOpenAd("o");
  at(sdk.now());
  sdk.finishFullscreen(false);
  at(sdk.now());
  EXPECT_FALSE(focus);
  EXPECT_FALSE(heardLine("focus:gained"));
  EXPECT_TRUE(heardLine("appopen:hidden:o"));
}

TEST_F(AdsTest, AShownAdIsUsedUp) {
  start();
  loaded(AdFormat::Interstitial, "i");
  sdk.showInterstitial("i");
  at(sdk.now());
  sdk.finishFullscreen(false);
  at(sdk.now());
  EXPECT_FALSE(sdk.isInterstitialReady("i"));
  // A used-up unit can be loaded again under the same id.
  loaded(AdFormat::Interstitial, "i");
  EXPECT_TRUE(sdk.isInterstitialReady("i"));
}

TEST_F(AdsTest, RefusedShowsAnswerDisplayFailed) {
  start();
  // The pump inside the next loaded call delivers this refusal, and the clear below drops it from
  // the list.
  sdk.showInterstitial("never-loaded");
  loaded(AdFormat::Rewarded, "r");
  loaded(AdFormat::Interstitial, "i");
  heard.clear();
  sdk.showInterstitial("i");
  // The block starts with the show call itself, before any pump has displayed the interstitial.
  EXPECT_FALSE(sdk.isRewardedAdReady("r"));  // nothing is ready while an ad is on screen
  sdk.showRewardedAd("r");
  at(sdk.now());
  EXPECT_TRUE(heardLine("rewarded:displayFailed:r:FullscreenAdAlreadyShowing"));
  sdk.finishFullscreen(false);
  at(sdk.now());
  EXPECT_TRUE(sdk.isRewardedAdReady("r"));  // the refused ad is still there
}

TEST_F(AdsTest, NotReadyShowIsRefusedWithItsReason) {
  start();
  sdk.showRewardedAd("r", "giftbox");
  at(sdk.now());
  // The list holds the refusal alone, so a refused show neither displays anything nor touches the
  // focus.
  EXPECT_EQ(heard, std::vector<std::string>{"rewarded:displayFailed:r:FullscreenAdNotReady"});
  EXPECT_TRUE(focus);
}

// One row of the cap table. The window is measured from the first show and its end is open again:
// with a cap of 30, an ad is refused at 29 s and ready at 30 s. Rewarded ads count against it only
// when capRewarded is set.
struct CapCase {
  const char* name;
  double cap;
  bool capRewarded;
  AdFormat second;
  double after;  // s after the first show
  bool ready;
};

TEST(AdsCap, AtMostOneFullscreenAdPerCapWindow) {
  const std::vector<CapCase> cases = {
      {"interstitial inside the window", 30, false, AdFormat::Interstitial, 10, false},
      {"interstitial at the window's end", 30, false, AdFormat::Interstitial, 30, true},
      {"app-open inside the window", 30, false, AdFormat::AppOpen, 29, false},
      {"rewarded is not capped by default", 30, false, AdFormat::Rewarded, 1, true},
      {"rewarded capped when asked", 30, true, AdFormat::Rewarded, 1, false},
      {"cap off", 0, false, AdFormat::Interstitial, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads::Settings s = quickSettings();
    s.fullscreenCap = c.cap;
    s.capRewarded = c.capRewarded;
    // With no latency every ad is loaded by the pump below, so the cap alone can make one unready.
    s.loadLatency = 0;
    ads::Sdk sdk(s);
    sdk.setSdkKey("k");
    sdk.initializeSdk();
    sdk.pump(1);
    sdk.loadInterstitial("first");
    sdk.loadInterstitial("i");
    sdk.loadRewardedAd("r");
    sdk.loadAppOpenAd("o");
    sdk.pump(1);
    sdk.showInterstitial("first");
    sdk.pump(1);
    sdk.finishFullscreen(false);
    // pump takes an absolute time and the first ad was shown at 1, so after = 29 pumps at 30.
    sdk.pump(1 + c.after);
    const std::string id = c.second == AdFormat::Interstitial ? "i" : c.second == AdFormat::Rewarded ? "r" : "o";
    const bool ready = c.second == AdFormat::Interstitial ? sdk.isInterstitialReady(id)
                       : c.second == AdFormat::Rewarded   ? sdk.isRewardedAdReady(id)
                                                          : sdk.isAppOpenAdReady(id);
    EXPECT_EQ(ready, c.ready);
  }
}

TEST_F(AdsTest, RewardOnlyAfterTheVideoHasPlayed) {
  start();
  loaded(AdFormat::Rewarded, "r");
  heard.clear();
  const double t0 = sdk.now();
  sdk.showRewardedAd("r", "giftbox");
  // A single pump both displays the ad and plays 9.9 s of it: the length counts from the show
  // call, leaving 10 - 9.9 = 0.1 s to the reward.
  at(t0 + 9.9);
  EXPECT_FALSE(heardLine("rewarded:reward:r:giftbox"));
  EXPECT_NEAR(sdk.overlay().fullscreen.rewardIn, 0.1, 1e-6);
  at(t0 + 10);
  EXPECT_TRUE(heardLine("rewarded:reward:r:giftbox"));
  EXPECT_TRUE(sdk.overlay().fullscreen.rewardGranted);
  ASSERT_TRUE(sdk.closeFullscreen());
  at(t0 + 11);
  // The reward comes while the ad is still up, ahead of the focus and hidden.
  EXPECT_EQ(heard, (std::vector<std::string>{"focus:lost", "rewarded:displayed:r", "rewarded:reward:r:giftbox",
                                             "focus:gained", "rewarded:hidden:r"}));
}

TEST_F(AdsTest, ClosingARewardedVideoEarlyGrantsNothing) {
  start();
  loaded(AdFormat::Rewarded, "r");
  sdk.showRewardedAd("r");
  at(sdk.now() + 2);
  ASSERT_TRUE(sdk.closeFullscreen());
  // Goes well past the 10 s length, to show that a closed video no longer earns its reward.
  at(sdk.now() + 20);
  EXPECT_FALSE(heardLine("rewarded:reward:r:"));
  EXPECT_TRUE(heardLine("rewarded:hidden:r"));
}

// Finishing with a reward at 1 s grants it ahead of the 10 s length. At 12 s the pump has already
// granted it, and the finish must not grant a second one.
TEST_F(AdsTest, FinishWithRewardGrantsItOnceBeforeHidden) {
  struct Case {
    const char* name;
    double playFor;  // s before the finish
  };
  for (const Case c : {Case{"early", 1}, Case{"after it played", 12}}) {
    SCOPED_TRACE(c.name);
    // On the second pass the SDK is already running; start then only moves the clock on and clears
    // the list.
    start();
    loaded(AdFormat::Rewarded, "r");
    heard.clear();
    sdk.showRewardedAd("r", "p");
    at(sdk.now() + c.playFor);
    ASSERT_TRUE(sdk.finishFullscreen(true));
    at(sdk.now());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "rewarded:reward:r:p"), 1);
    EXPECT_EQ(heard.back(), "rewarded:hidden:r");
  }
}

TEST_F(AdsTest, InterstitialClosesOnlyAfterItsDelay) {
  start();
  loaded(AdFormat::Interstitial, "i");
  const double t0 = sdk.now();
  sdk.showInterstitial("i");
  at(t0 + 1);
  // A close delay of 3 s less the 1 s shown leaves 2 s, and a close before that is refused without
  // ending the ad.
  EXPECT_NEAR(sdk.overlay().fullscreen.closableIn, 2, 1e-6);
  EXPECT_FALSE(sdk.closeFullscreen());
  at(t0 + 3);
  EXPECT_TRUE(sdk.closeFullscreen());
  EXPECT_FALSE(sdk.finishFullscreen(false));  // nothing left on screen
}

TEST_F(AdsTest, AutoCloseEndsTheAdWithItsReward) {
  ads::Settings s = quickSettings();
  // Later than the 10 s reward length, so the ad earns its reward before it is closed
  // automatically.
  s.autoCloseAfter = 12;
  sdk.setSettings(s);
  start();
  loaded(AdFormat::Rewarded, "r");
  const double t0 = sdk.now();
  sdk.showRewardedAd("r");
  at(t0 + 11);
  EXPECT_TRUE(sdk.overlay().fullscreen.shown);
  at(t0 + 12);
  // A second pump at the same time, so that events queued while the ad was ending are delivered as
  // well.
  at(t0 + 12);
  EXPECT_FALSE(sdk.overlay().fullscreen.shown);
  EXPECT_TRUE(heardLine("rewarded:reward:r:"));
  EXPECT_TRUE(focus);
}

// While a format is held, an id that was never loaded counts as ready, and showing it does not use
// it up. Ending the hold also discards ads that were really loaded.
TEST_F(AdsTest, HeldFormatIsAlwaysReadyUntilDropped) {
  start();
  sdk.setHeld(AdFormat::Interstitial, true);
  EXPECT_TRUE(sdk.isInterstitialReady("any"));
  sdk.showInterstitial("any");
  at(sdk.now());
  sdk.finishFullscreen(false);
  at(sdk.now());
  EXPECT_TRUE(sdk.isInterstitialReady("any"));
  loaded(AdFormat::Interstitial, "real");
  sdk.setHeld(AdFormat::Interstitial, false);
  EXPECT_FALSE(sdk.isInterstitialReady("any"));
  EXPECT_FALSE(sdk.isInterstitialReady("real"));  // dropped too
}

// Both calls fall between two pumps, so the ad is over before it could be displayed. Only the
// final focus and the hidden event are checked, not whether focus moved in between.
TEST_F(AdsTest, ShowAndCloseBeforeAnyPumpLeavesTheFocusWhereItWas) {
  start();
  loaded(AdFormat::Interstitial, "i");
  sdk.showInterstitial("i");
  sdk.finishFullscreen(false);
  at(sdk.now());
  EXPECT_TRUE(focus);
  EXPECT_TRUE(heardLine("interstitial:hidden:i"));
}

TEST_F(AdsTest, ClicksAreReported) {
  start();
  loaded(AdFormat::Interstitial, "i");
  sdk.showInterstitial("i");
  // The click is accepted before the ad's first pump and is reported by the next one.
  sdk.clickFullscreen();
  at(sdk.now());
  EXPECT_TRUE(heardLine("interstitial:clicked:i"));
}

}  // namespace
}  // namespace adstest
