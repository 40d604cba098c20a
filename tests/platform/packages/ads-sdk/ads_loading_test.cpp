// Start-up, load latency and failures, and delivery of events only by the pump.
#include <thread>

#include "ads_fixture.h"

namespace adstest {
namespace {

using ads::AdFormat;

// Checks when the SDK answers: start-up and loads wait for their latency on the test clock, and
// the results then reach handlers through a pump on the main thread. Tests request something, move
// the clock to just before or exactly onto the due time, and compare the recorded lines. Failures
// travel the same way as successes, carrying a code that names the cause.
TEST_F(AdsTest, StartsAfterItsLatencyAndTellsLateCallersToo) {
  int started = 0;
  sdk.events.initialized.subscribe([&](const ads::SdkConfiguration&) { started++; });
  sdk.setSdkKey("k");
  sdk.initializeSdk();
  sdk.initializeSdk();  // again while starting: still one start
  at(0.4);
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_EQ(started, 0);
  at(0.5);
  EXPECT_TRUE(sdk.isInitialized());
  EXPECT_EQ(started, 1);
  sdk.initializeSdk();
  at(0.6);
  // The repeated call during start-up added nothing, but a call after it raises initialized once
  // more, so a late caller also hears it.
  EXPECT_EQ(started, 2);
}

TEST_F(AdsTest, NoKeyNoStart) {
  int started = 0;
  sdk.events.initialized.subscribe([&](const ads::SdkConfiguration&) { started++; });
  sdk.initializeSdk();
  // Twenty times the start latency, so a start that was merely slow would show up.
  at(10);
  EXPECT_FALSE(sdk.isInitialized());
  EXPECT_EQ(started, 0);
}

TEST_F(AdsTest, ConfigurationCarriesTheConsentRules) {
  ads::Settings s = quickSettings();
  s.consentRules = ads::ConsentRules::Apply;
  // Set before start, because the configuration handed to the initialized handlers carries these
  // rules.
  sdk.setSettings(s);
  ads::ConsentRules seen = ads::ConsentRules::Unknown;
  sdk.events.initialized.subscribe([&](const ads::SdkConfiguration& c) { seen = c.consentRules; });
  start();
  EXPECT_EQ(seen, ads::ConsentRules::Apply);
  EXPECT_FALSE(sdk.hasUserConsent());
  sdk.showConsentDialog();
  EXPECT_TRUE(sdk.overlay().consentDialog);
  sdk.answerConsentDialog(true);
  EXPECT_TRUE(sdk.hasUserConsent());
  EXPECT_FALSE(sdk.overlay().consentDialog);
}

TEST_F(AdsTest, LoadAnswersAfterTheLatencyNotBefore) {
  start();
  const double t0 = sdk.now();
  sdk.loadInterstitial("i1");
  at(t0 + 0.99);
  EXPECT_FALSE(sdk.isInterstitialReady("i1"));
  EXPECT_TRUE(heard.empty());
  at(t0 + 1.0);
  EXPECT_TRUE(sdk.isInterstitialReady("i1"));
  EXPECT_EQ(heard, std::vector<std::string>{"interstitial:loaded:i1"});
}

// The second request meets a load in progress and the third a loaded ad; neither produces an event
// of its own.
TEST_F(AdsTest, ALoadWhileLoadingOrLoadedIsIgnored) {
  start();
  sdk.loadRewardedAd("r");
  sdk.loadRewardedAd("r");
  at(sdk.now() + 1);
  sdk.loadRewardedAd("r");
  at(sdk.now() + 1);
  EXPECT_EQ(heard, std::vector<std::string>{"rewarded:loaded:r"});
}

TEST_F(AdsTest, AnswersComeInTheOrderTheyFallDue) {
  ads::Settings s = quickSettings();
  sdk.setSettings(s);
  start();
  sdk.loadInterstitial("a");
  // The first load was requested at 0.5 and falls due at 1.5. The next two are requested at 1.0
  // and fall due together at 2.0, where they keep the order of their requests.
  at(sdk.now() + 0.5);
  sdk.loadRewardedAd("b");
  sdk.loadAppOpenAd("c");
  at(sdk.now() + 5);  // all three due by now
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial:loaded:a", "rewarded:loaded:b",
                                             "appopen:loaded:c"}));
}

// One cause of a failed load. arrange receives the fixture so that it can switch the network off
// or script the SDK before the load, and code is the text expected at the end of the recorded
// line.
struct FailureCase {
  const char* name;
  std::function<void(AdsTest&)> arrange;
  std::string id;
  const char* code;
};


TEST_F(AdsTest, FailuresNameTheirCause) {
  const std::vector<FailureCase> cases = {
      {"next load fails", [](AdsTest& t) { t.sdk.failNextLoads(AdFormat::Interstitial, 1); }, "i", "NoFill"},
      {"offline", [](AdsTest& t) { t.online = false; }, "i", "NoNetwork"},
      {"empty id", [](AdsTest&) {}, "", "InvalidAdUnitId"},
  };
  start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    // Undoes the offline case for the rows after it; the scripted failure needs no reset, as its
    // single load uses it up.
    online = true;
    c.arrange(*this);
    sdk.loadInterstitial(c.id);
    at(sdk.now() + 1);
    EXPECT_EQ(heard, std::vector<std::string>{"interstitial:loadFailed:" + c.id + ":" + c.code});
    EXPECT_FALSE(sdk.isInterstitialReady(c.id));
  }
}

// Without a start the request is not dropped silently: its failure arrives at the next pump.
TEST_F(AdsTest, LoadBeforeStartFails) {
  sdk.loadRewardedAd("r");
  at(1);
  EXPECT_EQ(heard, std::vector<std::string>{"rewarded:loadFailed:r:SdkNotInitialized"});
}

// Two requests use up the two scripted failures and the third succeeds, which also shows that a
// failed unit can be requested again.
TEST_F(AdsTest, NextLoadsFailCountsRequestsThenRecovers) {
  start();
  sdk.failNextLoads(AdFormat::Rewarded, 2);
  for (int i = 0; i < 3; ++i) {
    sdk.loadRewardedAd("r");
    at(sdk.now() + 1);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"rewarded:loadFailed:r:NoFill", "rewarded:loadFailed:r:NoFill",
                                             "rewarded:loaded:r"}));
}

TEST_F(AdsTest, FailureRateIsSeededAndRepeatable) {
  auto run = [](std::uint64_t seed) {
    ads::Settings s = quickSettings();
    s.failureRate = 0.5;
    s.seed = seed;
    ads::Sdk sdk(s);
    std::string pattern;
    sdk.events.interstitial.loaded.subscribe([&](const std::string&, const ads::AdInfo&) { pattern += 'L'; });
    sdk.events.interstitial.loadFailed.subscribe([&](const std::string&, const ads::ErrorInfo&) { pattern += 'F'; });
    sdk.setSdkKey("k");
    sdk.initializeSdk();
    sdk.pump(1);
    for (int i = 0; i < 40; ++i) {
      sdk.loadInterstitial("i");
      // Load i is requested at 1 + i and falls due at 2 + i, so each pump lands exactly on its
      // answer.
      sdk.pump(2.0 + i);
      sdk.setHeld(AdFormat::Interstitial, false);  // drop it, so the next load is real
    }
    return pattern;
  };
  const std::string a = run(7);
  EXPECT_EQ(a, run(7));
  // Both letters must occur, otherwise a rate that always fails or always fills would pass the
  // comparison above.
  EXPECT_NE(a.find('L'), std::string::npos);
  EXPECT_NE(a.find('F'), std::string::npos);
}

TEST_F(AdsTest, EventsWaitForThePump) {
  start();
  sdk.loadInterstitial("i");
  at(sdk.now() + 1);
  sdk.showInterstitial("i");  // displayed is queued, not raised inside the call
  EXPECT_FALSE(heardLine("interstitial:displayed:i"));
  EXPECT_GT(sdk.queuedEvents(), 0u);
  at(sdk.now());
  EXPECT_TRUE(heardLine("interstitial:displayed:i"));
  EXPECT_EQ(sdk.queuedEvents(), 0u);
}

TEST_F(AdsTest, OnlyTheMainThreadPumps) {
  start();  // this thread pumped first: it is the main thread
  sdk.loadInterstitial("i");
  // Five seconds would make the load due, so an empty list shows that this pump was ignored. The
  // join comes before the list is read, so the two threads do not overlap.
  std::thread other([&] { sdk.pump(sdk.now() + 5); });
  other.join();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(sdk.isInterstitialReady("i"));
  std::thread::id ranOn;
  sdk.events.interstitial.loaded.subscribe([&](const std::string&, const ads::AdInfo&) {
    ranOn = std::this_thread::get_id();
  });
  // The load is still pending after the ignored pump and completes here, on the thread that pumped
  // first.
  at(sdk.now() + 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AdsTest, AHandlerThatUnsubscribesItselfIsSafe) {
  start();
  ads::AdEvent::Token token = 0;
  int calls = 0;
  // token is captured by reference because its value is known only after subscribe has returned.
  token = sdk.events.interstitial.loaded.subscribe([&](const std::string&, const ads::AdInfo&) {
    calls++;
    sdk.events.interstitial.loaded.unsubscribe(token);
  });
  loaded(AdFormat::Interstitial, "a");
  loaded(AdFormat::Interstitial, "b");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace adstest
