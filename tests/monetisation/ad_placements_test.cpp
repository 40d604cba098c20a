// The ad operations: interstitials with and without the loading splash, banner indexes,
// the app-open ad hiding and restoring banners, the rewarded video's readiness.
#include "ads_world.h"

namespace {

using montest::AdsWorld;
using montest::ImpressionRecorder;
using montest::kDt;
using monetisation::AdsManager;
using ads::AdFormat;

// Starts each test with the scene built and the SDK started, and with the request record and log
// mark reset, so that counts cover only what the test itself does. The timed loading sequence
// still runs on from the SDK start, so a test that runs for several seconds also meets its loads
// and its own app-open attempt.
class PlacementsTest : public AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    // Must come before startGame(), which builds the scene from these settings. With the check
    // off, the start does not depend on the reported reachability.
    settings.checkInternetConnection = false;
    startGame();
    startSdk();
    frames();
    sdk->clearRequests();
    mark();
  }
  engine::GameObject* splash() { return ads()->LoadingAd_Splash; }
};

// With a minimum time between full-screen ads, an interstitial or app-open ad asked for too
// soon after the last one ended is not shown; a rewarded video the player asks for is.
TEST_F(PlacementsTest, FullScreenAdsKeepTheirMinimumTimeApart) {
  ads()->minSecondsBetweenFullScreenAds = 60;
  // Without the splash a show happens inside the call, so the impressions can be compared right
  // after each ask, before another frame runs.
  ads()->isShowLoadingAdSplash = false;
  // Every format starts with an ad ready, so that a refusal is not simply a missing ad.
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded}) sdk->setHeld(f, true);
  ImpressionRecorder impressions;
  ads()->ShowInterstitial();
  frames();
  run(10);  // on screen for 10 s
  sdk->finishFullscreen(false);
  frames();
  run(30);
  struct Ask {
    const char* name;
    void (*ask)(monetisation::AdsManager&);
    const char* impression;
  };
  // The three asks come 30 s after the interstitial closed, half of the 60 s minimum. The lambdas
  // capture nothing and so convert to the plain function pointer in Ask.
  for (Ask a : {Ask{"interstitial", [](monetisation::AdsManager& m) { m.ShowInterstitial(); }, "Interstitial"},
                Ask{"indexed interstitial", [](monetisation::AdsManager& m) { m.ShowInterstitial(0); }, "Interstitial"},
                Ask{"app-open", [](monetisation::AdsManager& m) { m.ShowAppOpenAd(); }, "AppOpen"}}) {
    impressions.types.clear();
    a.ask(*ads());
    EXPECT_TRUE(impressions.types.empty()) << a.name << " 30 s after the last ad ended";
  }
  // Still inside the 60 s that just refused the other formats. The impression is recorded by the
  // call itself, before the next frame.
  ads()->ShowRewardedVideo("");
  EXPECT_EQ(impressions.types, std::vector<std::string>{"RewardedVideo"}) << "the player asked for it";
  frames();
  sdk->finishFullscreen(false);
  frames();
  // Counted from the close of the rewarded video, the later of the two ads, so 61 s clears the
  // minimum whichever of them the wait is measured from.
  run(61);
  impressions.types.clear();
  ads()->ShowInterstitial();
  EXPECT_EQ(impressions.types, std::vector<std::string>{"Interstitial"}) << "61 s after the last ad ended";
}

// Whatever the pacing (none in scripted runs), a full-screen ad asked for while one is on
// screen or behind its splash is refused: no second splash, no impression, no show request.
TEST_F(PlacementsTest, NoFullScreenAdStacksOnAnother) {
  // At 60 the pacing could also refuse an ad; at 0 it cannot, so the second round shows that an ad
  // on screen or behind its splash is enough to refuse another.
  for (float pacing : {60.0f, 0.0f}) {
    SCOPED_TRACE(pacing);
    ads()->minSecondsBetweenFullScreenAds = pacing;
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen}) sdk->setHeld(f, true);
    sdk->clearRequests();
    ImpressionRecorder impressions;
    ads()->ShowInterstitial();
    // Half of the splash's one second: the next ask arrives before the first ad has made its show
    // request. The further 1 s below takes the first ad past the splash and onto the screen.
    run(0.5);  // behind the splash
    ads()->ShowInterstitial();
    run(1);  // the first is on screen
    ASSERT_TRUE(sdk->fullscreenShown());
    ads()->ShowInterstitial();
    ads()->ShowAppOpenAd();
    // Longer than a splash lasts, so a wrongly accepted ask would have made its own show request
    // by the time the counts are checked.
    run(2);
    EXPECT_EQ(impressions.types, std::vector<std::string>{"Interstitial"});
    EXPECT_EQ(requests("show", AdFormat::Interstitial).size(), 1u);
    EXPECT_TRUE(requests("show", AdFormat::AppOpen).empty());
    EXPECT_FALSE(splash()->activeSelf());
    sdk->finishFullscreen(false);
    run(61);
  }
}

TEST_F(PlacementsTest, ReadyInterstitialWaitsOneRealSecondBehindTheSplash) {
  sdk->setHeld(AdFormat::Interstitial, true);
  engine.setTimeScale(0);  // paused: the splash still ends on time
  ImpressionRecorder impressions;
  ads()->ShowInterstitial();
  EXPECT_TRUE(splash()->activeSelf());
  // The impression and both log lines are there before any frame has run: they belong to the ask,
  // while the SDK's show request waits for the splash to end.
  EXPECT_EQ(impressions.types, std::vector<std::string>{"Interstitial"});
  EXPECT_EQ(logs(), (std::vector<std::string>{"ShowAppLovin Interstitial At Adsmanager",
                                              "ShowAppLovin Interstitial is ready"}));
  // With frames of 0.05 s the two runs bracket the one second: at 0.95 s the splash is still up
  // and nothing has been requested, and by 1.05 s it is gone and the ad shown.
  run(0.95);
  EXPECT_TRUE(splash()->activeSelf());
  EXPECT_TRUE(requests("show", AdFormat::Interstitial).empty());
  run(0.1);
  EXPECT_FALSE(splash()->activeSelf());
  const auto shown = requests("show", AdFormat::Interstitial);
  ASSERT_EQ(shown.size(), 1u);
  // A call without an index uses the first configured interstitial id.
  EXPECT_EQ(shown[0].adUnitId, "inter-a");
}

TEST_F(PlacementsTest, InterstitialWithoutSplashIsShownAtOnce) {
  sdk->setHeld(AdFormat::Interstitial, true);
  ads()->isShowLoadingAdSplash = false;
  ImpressionRecorder impressions;
  // Index 1 picks the second id, inter-b. No frame is run before the checks, so a show put off to
  // a later frame would fail them.
  ads()->ShowInterstitial(1);
  EXPECT_FALSE(splash()->activeSelf());
  EXPECT_EQ(impressions.types, std::vector<std::string>{"Interstitial"});
  const auto shown = requests("show", AdFormat::Interstitial);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].adUnitId, "inter-b");
}

TEST_F(PlacementsTest, NotReadyShowsNothingAndLoadsNothing) {
  struct Case {
    const char* name;
    void (*show)(AdsManager&);
    std::vector<std::string> lines;
  };
  // The whole log of each call is compared, so an extra line fails too. The plain and indexed
  // interstitials word their refusal differently, and the rewarded video logs only its opening
  // line.
  const Case cases[] = {
      {"interstitial", [](AdsManager& a) { a.ShowInterstitial(); },
       {"ShowAppLovin Interstitial At Adsmanager", "ShowAppLovin Interstitial is Not ready"}},
      {"interstitial 1", [](AdsManager& a) { a.ShowInterstitial(1); },
       {"ShowAppLovin Interstitial At Adsmanager", "Applovin Interstitial is not ready yet"}},
      {"rewarded", [](AdsManager& a) { a.ShowRewardedVideo("giftbox"); }, {"ShowAppLovin Rewarded Video At Adsmanager"}},
  };
  // Past the loading sequence, with its loaded ads dropped.
  run(9);
  // The loading sequence may have put its app-open ad on screen. It is closed first, since an
  // interstitial would otherwise be refused for that ad and not for being unready.
  if (sdk->overlay().fullscreen.shown) sdk->finishFullscreen(false);
  run(0.5);
  sdk->setHeld(AdFormat::Interstitial, false);
  sdk->setHeld(AdFormat::Rewarded, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sdk->clearRequests();
    mark();
    ImpressionRecorder impressions;
    c.show(*ads());
    // Outlasts the one-second splash, so a show or load delayed behind it would be caught as well.
    run(1.1);
    EXPECT_EQ(logs(), c.lines);
    EXPECT_TRUE(impressions.types.empty());
    EXPECT_FALSE(splash()->activeSelf());
    EXPECT_TRUE(sdk->requests().empty());
  }
}

TEST_F(PlacementsTest, IndexesOutOfRangeOnlyLog) {
  struct Case {
    const char* name;
    void (*call)(AdsManager&);
    std::vector<std::string> lines;
  };
  // Two banner and two interstitial ids are configured, so 0 and 1 are valid, 2 is the first index
  // past the end and 5 is well beyond it. The interstitial logs its opening line before the index
  // is refused; the banner calls log only the refusal.
  const Case cases[] = {
      {"ShowBanner(5)", [](AdsManager& a) { a.ShowBanner(5); }, {"Index Out of bounds"}},
      {"ShowBanner(2)", [](AdsManager& a) { a.ShowBanner(2); }, {"Index Out of bounds"}},
      {"HideBanner(5)", [](AdsManager& a) { a.HideBanner(5); }, {"Index Out of bounds"}},
      {"ShowInterstitial(5)", [](AdsManager& a) { a.ShowInterstitial(5); },
       {"ShowAppLovin Interstitial At Adsmanager", "Index Out Of Bounds"}},
  };
  // With an ad ready, the index is the only thing left to stop ShowInterstitial(5).
  sdk->setHeld(AdFormat::Interstitial, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    ImpressionRecorder impressions;
    c.call(*ads());
    EXPECT_EQ(logs(), c.lines);
    EXPECT_TRUE(impressions.types.empty());
    EXPECT_TRUE(sdk->requests().empty());
    EXPECT_FALSE(ads()->bannerBack->activeSelf());
  }
}

TEST_F(PlacementsTest, BannerIndexesInRangeShowAndHideTheirOwnBanner) {
  ImpressionRecorder impressions;
  // Both banners share the one backdrop, so the ad unit ids in the requests are what tell that
  // index 1 reached banner-b. Showing counts one impression and hiding none.
  ads()->ShowBanner(1);
  EXPECT_TRUE(ads()->bannerBack->activeSelf());
  ads()->HideBanner(1);
  EXPECT_FALSE(ads()->bannerBack->activeSelf());
  ASSERT_EQ(requests("show", AdFormat::Banner).size(), 1u);
  EXPECT_EQ(requests("show", AdFormat::Banner)[0].adUnitId, "banner-b");
  ASSERT_EQ(requests("hide", AdFormat::Banner).size(), 1u);
  EXPECT_EQ(requests("hide", AdFormat::Banner)[0].adUnitId, "banner-b");
  EXPECT_EQ(impressions.types, std::vector<std::string>{"Banner"});
  EXPECT_EQ(logs(), (std::vector<std::string>{"Show Applovin Banner At Adsmanager", "Hide Applovin Banner At Adsmanager"}));
}

TEST_F(PlacementsTest, BackdropsFollowTheirAdsOnlyWhenSwitchedOn) {
  for (bool withBackdrops : {true, false}) {
    SCOPED_TRACE(withBackdrops);
    // The switch governs only the backdrops' appearance; after the hide calls they must be off in
    // either setting.
    ads()->isShowBanner_mRec_BG = withBackdrops;
    ads()->ShowBanner();
    ads()->Show_mRecBanner();
    EXPECT_EQ(ads()->bannerBack->activeSelf(), withBackdrops);
    EXPECT_EQ(ads()->mRecBack->activeSelf(), withBackdrops);
    ads()->HideBanner();
    ads()->Hide_mRecBanner();
    EXPECT_FALSE(ads()->bannerBack->activeSelf());
    EXPECT_FALSE(ads()->mRecBack->activeSelf());
  }
}

TEST_F(PlacementsTest, AppOpenAdHidesBannersAndBringsBannerZeroBackWhenClosed) {
  ads()->ShowBanner();
  ASSERT_TRUE(ads()->bannerBack->activeSelf());
  sdk->setHeld(AdFormat::AppOpen, true);
  sdk->clearRequests();
  ImpressionRecorder impressions;
  ads()->ShowAppOpenAd();
  EXPECT_FALSE(ads()->bannerBack->activeSelf());
  const auto& made = sdk->requests();
  // Both configured banners are hidden, although only the first was shown, and both hide requests
  // precede the app-open show.
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made[0].call + " " + made[0].adUnitId, "hide banner-a");
  EXPECT_EQ(made[1].call + " " + made[1].adUnitId, "hide banner-b");
  EXPECT_EQ(made[2].call, "show");
  EXPECT_EQ(made[2].format, AdFormat::AppOpen);
  EXPECT_EQ(impressions.types, std::vector<std::string>{"AppOpen"});

  run(0.5);
  sdk->clearRequests();
  ASSERT_TRUE(sdk->finishFullscreen(false));
  // Two frames let the close be handled. Only banner-a comes back, with its backdrop, and one load
  // is requested for the next app-open ad.
  run(2 * kDt);
  EXPECT_TRUE(ads()->bannerBack->activeSelf());
  const auto bannerShows = requests("show", AdFormat::Banner);
  ASSERT_EQ(bannerShows.size(), 1u);
  EXPECT_EQ(bannerShows[0].adUnitId, "banner-a");
  EXPECT_EQ(requests("load", AdFormat::AppOpen).size(), 1u);
}

TEST_F(PlacementsTest, AppOpenNotReadyAsksForItAgain) {
  ImpressionRecorder impressions;
  sdk->setHeld(AdFormat::AppOpen, false);  // drops the ad loaded at start-up
  sdk->clearRequests();
  ads()->ShowAppOpenAd();
  EXPECT_EQ(logs(), std::vector<std::string>{"app open ad not  ready yet"});
  EXPECT_TRUE(impressions.types.empty());
  // Unlike an unready interstitial or rewarded video, which requests nothing, an unready app-open
  // ad starts a load at once.
  EXPECT_EQ(requests("load", AdFormat::AppOpen).size(), 1u);
  EXPECT_TRUE(requests("show", AdFormat::AppOpen).empty());
}

TEST_F(PlacementsTest, RewardedVideoIsShownUnderItsPlacement) {
  sdk->setHeld(AdFormat::Rewarded, true);
  ImpressionRecorder impressions;
  EXPECT_TRUE(ads()->CheckRewardedVideoIsAvailable());
  ads()->ShowRewardedVideo("giftbox");
  const auto shown = requests("show", AdFormat::Rewarded);
  ASSERT_EQ(shown.size(), 1u);
  // The placement name given to ShowRewardedVideo travels to the SDK as the detail of the show
  // request.
  EXPECT_EQ(shown[0].detail, "giftbox");
  EXPECT_EQ(impressions.types, std::vector<std::string>{"RewardedVideo"});
}

// A desktop opens the store's web page for a store link; the built-in privacy link is a
// placeholder that is not opened (the screen says so instead).
TEST_F(PlacementsTest, LinksGoToTheSystemHandler) {
  // The market link becomes a web address with its id query kept, while the https link below is
  // opened unchanged.
  ads()->rateUsLink = "market://details?id=com.haulwise.tanker";
  ads()->moreAppsLink = "https://haulwise.games/more";
  ads()->RateUs();
  ads()->MoreApps();
  ads()->PrivacyPolicy();
  EXPECT_EQ(services->openedUrls,
            (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.haulwise.tanker",
                                      "https://haulwise.games/more"}));
  ads()->PrivacyPolicyURL = "https://haulwise.games/privacy";
  ads()->PrivacyPolicy();
  EXPECT_EQ(services->openedUrls.back(), "https://haulwise.games/privacy");
}

TEST_F(PlacementsTest, DestroyAllAdsTakesBannersAndTheMediumRectangle) {
  ads()->ShowBanner();
  ads()->Show_mRecBanner();
  sdk->clearRequests();
  ads()->DestroyAllAds();
  // One destroy request for each configured banner id, including banner-b, which this test has not
  // shown.
  EXPECT_EQ(requests("destroy", AdFormat::Banner).size(), 2u);
  EXPECT_EQ(requests("destroy", AdFormat::MRec).size(), 1u);
  EXPECT_FALSE(ads()->bannerBack->activeSelf());
  EXPECT_FALSE(ads()->mRecBack->activeSelf());
}

}  // namespace
