// The SDK event handler: retry back-off for failed loads (interstitials in real time,
// rewarded videos in game time), reloads after a close, and the reward event.
#include "ads_world.h"
#include "monetisation/test_ads.h"

namespace {

using montest::AdsWorld;
using montest::kDt;
using ads::AdFormat;

// Drives the SDK event handler through queued load failures, closed ads and earned rewards, and
// judges it by the recorded requests and log lines. A test first calls startAndSettle so that
// start-up traffic is over, then drops or grants the ads it needs, clears the record, asks for an
// ad and lets frames run. The timing tests go through gapsBetweenLoads and expectGaps, which turn
// the recorded load times into waits and compare those with the expected back-off.
class AdEventsTest : public AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    settings.checkInternetConnection = false;
    // One interstitial id only: gapsBetweenLoads filters by format and not by ad unit, so loads of
    // a second unit would mix into the measured gaps.
    settings.interstitialIds = {"inter-a"};
  }
  // Starts the game and runs past the loading sequence (its loads and app-open ad).
  void startAndSettle() {
    startGame();
    startSdk();
    run(9);
    // A full-screen ad left open here would still be up when the test asks for its own. The half
    // second after it lets the close and the reload that follows it play out.
    if (sdk->overlay().fullscreen.shown) sdk->finishFullscreen(false);
    run(0.5);
  }
  // Times between one load request of the format and the next.
  std::vector<double> gapsBetweenLoads(AdFormat format) const {
    const auto loads = requests("load", format);
    std::vector<double> gaps;
    // Starting at 1 gives one gap fewer than there are loads. With no load or a single one the
    // list stays empty.
    for (std::size_t i = 1; i < loads.size(); ++i) gaps.push_back(loads[i].at - loads[i - 1].at);
    return gaps;
  }
  // Each gap is the back-off plus the frame in which the failure was heard.
  void expectGaps(const std::vector<double>& gaps, const std::vector<double>& delays, float dt) {
    // Stops the helper before the loop can index past the shorter list. It also catches a missing
    // or an extra retry.
    ASSERT_EQ(gaps.size(), delays.size());
    // The tolerance allows up to one more frame and a little rounding. With a 2 s delay and dt
    // 0.1, a gap from 1.999 to 2.201 s passes.
    for (std::size_t i = 0; i < gaps.size(); ++i) EXPECT_NEAR(gaps[i], delays[i] + dt, dt + 1e-3) << "retry " << i + 1;
  }
};

TEST_F(AdEventsTest, InterstitialBackOffDoublesUpTo64AndRunsWhilePaused) {
  struct Case {
    int failures;
    std::vector<double> delays;
  };
  // Each failure causes one retry, so 3 failures give 4 loads and 3 gaps. The second case runs on
  // the same handler and expects 2 s first, so it also needs the success that ended the first case
  // to have reset the count.
  const Case cases[] = {
      {3, {2, 4, 8}},
      {8, {2, 4, 8, 16, 32, 64, 64, 64}},
  };
  const float dt = 0.1f;
  startAndSettle();
  engine.setTimeScale(0);  // the retries wait in real time
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failures);
    sdk->setHeld(AdFormat::Interstitial, false);
    sdk->failNextLoads(AdFormat::Interstitial, c.failures);
    // Cleared just before the request, so the first recorded load is the one asked for below and
    // the first gap is the first retry.
    sdk->clearRequests();
    ads()->Request_Interstitial("inter-a");
    double total = 0;
    for (double d : c.delays) total += d + dt;
    // The spare second lets the last load succeed before the next case. For the first case that is
    // 2 + 4 + 8 s, three frames of 0.1 s and 1 s, or 15.3 s.
    run(total + 1, dt);
    expectGaps(gapsBetweenLoads(AdFormat::Interstitial), c.delays, dt);
  }
}

TEST_F(AdEventsTest, InterstitialCounterStartsOverAfterASuccess) {
  const float dt = 0.1f;
  startAndSettle();
  sdk->setHeld(AdFormat::Interstitial, false);
  sdk->failNextLoads(AdFormat::Interstitial, 3);
  sdk->clearRequests();
  ads()->Request_Interstitial("inter-a");
  run(16, dt);  // three failures, then the fourth load succeeds
  expectGaps(gapsBetweenLoads(AdFormat::Interstitial), {2, 4, 8}, dt);
  ASSERT_TRUE(sdk->isInterstitialReady("inter-a"));

  sdk->setHeld(AdFormat::Interstitial, false);  // the loaded ad goes
  // Without a reset this fourth failure overall would wait 16 s, and the 3 s run below would
  // record no retry at all.
  sdk->failNextLoads(AdFormat::Interstitial, 1);
  sdk->clearRequests();
  ads()->Request_Interstitial("inter-a");
  run(3, dt);
  expectGaps(gapsBetweenLoads(AdFormat::Interstitial), {2}, dt);
}

TEST_F(AdEventsTest, RewardedRetryWaitsInGameTime) {
  startAndSettle();
  engine.setTimeScale(0);
  sdk->setHeld(AdFormat::Rewarded, false);
  sdk->failNextLoads(AdFormat::Rewarded, 1);
  sdk->clearRequests();
  ads()->RequestRewardedVideo();
  // Five times the first delay of 2 s in real time, so a retry on the real clock would show up
  // here.
  run(10);
  EXPECT_EQ(requests("load", AdFormat::Rewarded).size(), 1u) << "retried while paused";
  engine.setTimeScale(1);
  // Game time starts to count only now: 1.9 s is still short of the 2 s delay, and the 0.2 s step
  // below carries it to 2.1 s.
  run(1.9);
  EXPECT_EQ(requests("load", AdFormat::Rewarded).size(), 1u);
  run(0.2);
  EXPECT_EQ(requests("load", AdFormat::Rewarded).size(), 2u);
  EXPECT_EQ(logCount("Applovin Rewarded Ad loade failed : haulwise-rewarded"), 1);
}

TEST_F(AdEventsTest, RewardedBackOffDoubles) {
  const float dt = 0.1f;
  startAndSettle();
  sdk->setHeld(AdFormat::Rewarded, false);
  sdk->failNextLoads(AdFormat::Rewarded, 4);
  sdk->clearRequests();
  ads()->RequestRewardedVideo();
  // The delays add up to 30 s and the four frames in which failures are heard to 0.4 s, so 31 s
  // leaves room for the last retry.
  run(2 + 4 + 8 + 16 + 1, dt);
  expectGaps(gapsBetweenLoads(AdFormat::Rewarded), {2, 4, 8, 16}, dt);
}

TEST_F(AdEventsTest, ClosedOrFailedFullScreenAdsAreLoadedAgainAtOnce) {
  struct Case {
    AdFormat format;
    void (*show)(monetisation::AdsManager&);
    std::vector<std::string> lines;  // after the close
  };
  const Case cases[] = {
      {AdFormat::Interstitial, [](monetisation::AdsManager& a) { a.ShowInterstitial(); },
       {"Applovin Interstitial hidden ", "Request Applovin Interstitial At Adsmanager "}},
      {AdFormat::Rewarded, [](monetisation::AdsManager& a) { a.ShowRewardedVideo(""); },
       {"Applovin Rewarded Ad hidden : haulwise-rewarded", "InitApplovin RewardedVideo At Adsmanager"}},
  };
  startAndSettle();
  // With the splash on, the interstitial would be shown only after a second, and there would be no
  // ad to close after the half second below.
  ads()->isShowLoadingAdSplash = false;
  for (const Case& c : cases) {
    sdk->setHeld(c.format, true);
    c.show(*ads());
    run(0.5);
    // Request record and log both start afresh while the ad is on screen, so what is counted below
    // comes from the close.
    sdk->clearRequests();
    mark();
    ASSERT_TRUE(sdk->finishFullscreen(false));
    // Two frames leave no room for a back-off: the reload has to be asked for as soon as the close
    // is heard.
    run(2 * kDt);
    for (const auto& line : c.lines) EXPECT_EQ(logCount(line), 1) << line;
    EXPECT_EQ(requests("load", c.format).size(), 1u);
    sdk->setHeld(c.format, false);
  }
}

TEST_F(AdEventsTest, RewardReachesSubscribersOnly) {
  enum class Panel { Enabled, Disabled, None };
  struct Case {
    const char* name;
    Panel panel;
    bool withPlacement;
    std::vector<std::string> lines;  // in order, from the reward on
  };
  // The placement is appended to this text, so a reward without one ends right after the colon and
  // blank.
  const std::string received = "Applovin Rewarded Ad reward recieved : haulwise-rewarded with placement : ";
  const Case cases[] = {
      {"giftbox", Panel::Enabled, true,
       {received + "giftbox", "Applovin Rewarded Video Ad complete event called",
        "Reward granted with parameter : giftbox"}},
      {"no placement", Panel::Enabled, false,
       {received, "Applovin Rewarded Video Ad complete event called", "Reward granted with parameter : "}},
      {"panel disabled", Panel::Disabled, true, {received + "giftbox"}},
      {"no panel", Panel::None, true, {received + "giftbox"}},
  };
  startAndSettle();
  sdk->setHeld(AdFormat::Rewarded, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* panelObject = engine.createObject("TestPanel");
    auto* panel = panelObject->addComponent<monetisation::TestAds>();
    // The object is destroyed before the ad is shown, and frames lets that take effect. The panel
    // pointer is not used after this, which is why this case asks the manager directly.
    if (c.panel == Panel::None) {
      engine.destroy(panelObject);
      frames();
    }
    if (c.panel == Panel::None)
      ads()->ShowRewardedVideo("giftbox");
    else if (c.withPlacement)
      panel->showrewardedVideoWithparameter();
    else
      panel->showrewardedVideo();
    // Disabled after the ad was asked for but before the reward comes, so the case shows that the
    // subscription ends with the disabling and not that the panel never had one.
    if (c.panel == Panel::Disabled) panel->setEnabled(false);
    run(0.5);
    mark();
    ASSERT_TRUE(sdk->finishFullscreen(true));
    run(2 * kDt);
    // Closing the ad also logs the hidden and reload lines. Only lines with these beginnings are
    // kept, so the comparison below covers the number and order of the reward lines alone.
    auto isRewardLine = [](const std::string& line) {
      return line.rfind("Applovin Rewarded Ad reward recieved", 0) == 0 ||
             line == "Applovin Rewarded Video Ad complete event called" || line.rfind("Reward granted", 0) == 0;
    };
    std::vector<std::string> fromReward;
    for (const auto& line : logs())
      if (isRewardLine(line)) fromReward.push_back(line);
    EXPECT_EQ(fromReward, c.lines);
    // A panel left alive would hear the next case's reward too and add its own lines. In the case
    // without a panel the object is already gone.
    if (c.panel != Panel::None) engine.destroy(panelObject);
    frames();
  }
}

}  // namespace
