// The start-up scene and the ad manager's start: connectivity check, the no-internet
// dialog and its retry button, the move to the main menu, the loading sequence's timing,
// backdrop sizes, single instances and focus changes.
#include "ads_world.h"
#include "monetisation/applovin_custom_events.h"
#include "monetisation/firebase_manager.h"
#include "monetisation/ad_objects.h"
#include "monetisation/test_ping.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

using montest::AdsWorld;
using montest::kDt;
using monetisation::AdsManager;
using monetisation::FireBaseManager;
using engine::GameObject;

class StartupTest : public AdsWorld {
 protected:
  GameObject* dialog() { return engine.find("Adsmanager/AdsCanvas/InternetStatusDialoge"); }
  GameObject* indicator() { return engine.find("Adsmanager/AdsCanvas/InternetStatusDialoge/Panel/StatusRow/Status"); }
  void pressRetry() {
    engine.find("Adsmanager/AdsCanvas/InternetStatusDialoge/Panel/RetryButton")->getComponent<ui::Button>()->click();
  }
  void expectIndicator(engine::Color color, bool iconShown, const std::string& text) {
    GameObject* status = indicator();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getComponent<ui::Image>()->color, color);
    EXPECT_EQ(status->child(0)->activeSelf(), iconShown);
    auto* label = status->child(1)->getComponent<ui::Text>();
    EXPECT_EQ(label->color, color);
    EXPECT_EQ(label->text, text);
    // The text stands beside the lamp, on a backing of another colour, so it can be read.
    const ui::Rect lamp = status->getComponent<ui::RectTransform>()->canvasRect();
    const ui::Rect words = status->child(1)->getComponent<ui::RectTransform>()->canvasRect();
    EXPECT_FALSE(lamp.overlaps(words));
    EXPECT_NE(status->parent()->getComponent<ui::Image>()->color, color);
  }
  // Runs until the main menu is active; the scaled time at which it happened, or -1.
  double runToMainMenu(double seconds) {
    if (!runUntil([&] { return activeScene() == 1; }, seconds)) return -1;
    return engine.time().time;
  }
  template <class T>
  int liveCount() {
    int n = 0;
    engine.forEachComponent([&](engine::Component* c) { n += dynamic_cast<T*>(c) != nullptr; });
    return n;
  }
};

TEST_F(StartupTest, ConnectionCheckOffStartsAtOnceAndMovesOn14SecondsLater) {
  settings.checkInternetConnection = false;
  services->reach = engine::Reachability::NotReachable;  // never asked
  startGame();
  const double began = engine.time().time;
  for (const char* line : {"Not reachable", "Reachable via wifi", "Reachable via carrier"}) EXPECT_EQ(logCount(line), 0) << line;
  EXPECT_EQ(logCount("internet available load ads now"), 1);
  EXPECT_EQ(logCount("InitApplovin At Adsmanager"), 1);
  EXPECT_FALSE(dialog()->activeSelf());

  const double moved = runToMainMenu(20);
  ASSERT_GT(moved, 0) << "never reached the main menu";
  EXPECT_NEAR(moved - began, 14.0, kDt + 1e-3);
  // The ad manager and the analytics manager live on.
  EXPECT_NE(engine.find("Adsmanager"), nullptr);
  EXPECT_NE(engine.find("FireBaseManager"), nullptr);
  EXPECT_EQ(engine.find("StartupCanvas"), nullptr);
}

TEST_F(StartupTest, ReachabilityLogLines) {
  struct Case {
    engine::Reachability reach;
    const char* line;
    bool online;
  };
  const Case cases[] = {
      {engine::Reachability::NotReachable, "Not reachable", false},
      {engine::Reachability::ViaCarrier, "Reachable via carrier", true},
      {engine::Reachability::ViaLocalNetwork, "Reachable via wifi", true},
  };
  startGame();
  for (const Case& c : cases) {
    services->reach = c.reach;
    mark();
    EXPECT_EQ(ads()->CheckInternetStatus(), c.online) << c.line;
    EXPECT_EQ(logs(), std::vector<std::string>{c.line});
  }
}

TEST_F(StartupTest, MissingMainMenuIsLoggedAndTheGameStays) {
  settings.checkInternetConnection = false;
  startGame(/*withMainMenu=*/false);
  run(15);
  EXPECT_EQ(activeScene(), 0);
  const auto errors = logs(engine::LogLevel::Error);
  EXPECT_NE(std::find(errors.begin(), errors.end(), "scene 1 is not in the build list"), errors.end());
  EXPECT_NE(ads(), nullptr);
}

TEST_F(StartupTest, OfflineStartWaitsForTheRetryButton) {
  services->reach = engine::Reachability::NotReachable;
  startGame();
  EXPECT_TRUE(dialog()->activeSelf());
  EXPECT_EQ(logCount("Not reachable"), 1);
  EXPECT_EQ(logCount("internet not available show dialoge to user"), 1);
  EXPECT_EQ(logCount("InitApplovin At Adsmanager"), 0);
  run(20);
  EXPECT_EQ(activeScene(), 0);
  EXPECT_FALSE(sdk->isInitialized());

  // Still offline: nothing changes.
  pressRetry();
  run(2);
  EXPECT_TRUE(dialog()->activeSelf());
  expectIndicator(engine::Color::red(), true, "NOT CONNECTED!");
  EXPECT_FALSE(sdk->isInitialized());

  // Online: green at once; one real second later (the game paused) the dialog closes and
  // the indicator is back in its offline look.
  services->reach = engine::Reachability::ViaLocalNetwork;
  engine.setTimeScale(0);
  const double pressedAt = engine.time().time;
  pressRetry();
  expectIndicator(engine::Color::green(), false, "CONNECTED");
  run(0.95);
  EXPECT_TRUE(dialog()->activeSelf());
  run(0.1);
  EXPECT_FALSE(dialog()->activeSelf());
  expectIndicator(engine::Color::red(), true, "NOT CONNECTED!");

  engine.setTimeScale(1);
  const double moved = runToMainMenu(20);
  ASSERT_GT(moved, 0);
  EXPECT_NEAR(moved - pressedAt, 14.0, kDt + 1e-3);
}

TEST_F(StartupTest, TwoRetriesScheduleTheMoveOnce) {
  ads::Settings slow = sdk->settings();
  slow.initLatency = 2;  // both presses come before the SDK has started
  sdk->setSettings(slow);
  services->reach = engine::Reachability::NotReachable;
  startGame();
  services->reach = engine::Reachability::ViaLocalNetwork;
  pressRetry();
  frames();
  pressRetry();
  EXPECT_GE(logCount("InitApplovin At Adsmanager"), 2);
  ASSERT_GT(runToMainMenu(20), 0);
  // Back to the start-up scene: a second pending move would take the game on again.
  engine.loadScene(0);
  frames();
  ASSERT_EQ(activeScene(), 0);
  run(10);
  EXPECT_EQ(activeScene(), 0);
}

// Retry pressed twice, before or after the SDK has started: the SDK start and its loading
// sequence still run once in the process (banners created once, one rewarded load).
class RetryTwiceTest : public StartupTest, public ::testing::WithParamInterface<double> {};

TEST_P(RetryTwiceTest, StartsTheAdsOnce) {
  services->reach = engine::Reachability::NotReachable;
  settings.checkInternetConnection = true;
  startGame();
  services->reach = engine::Reachability::ViaLocalNetwork;
  mark();
  pressRetry();
  run(GetParam());
  dialog()->setActive(true);  // shown again, as a later focus re-test could
  pressRetry();
  run(12);
  EXPECT_EQ(requests("create", ads::AdFormat::Banner).size(), settings.bannerIds.size());
  EXPECT_EQ(requests("create", ads::AdFormat::MRec).size(), 1u);
  EXPECT_EQ(logCount("Request Applovin Interstitial At Adsmanager"), 1);
  EXPECT_EQ(logCount("InitApplovin RewardedVideo At Adsmanager"), 1);
}

INSTANTIATE_TEST_SUITE_P(SecondPressAfter, RetryTwiceTest, ::testing::Values(0.02, 3.0));

// Counted from the SDK-started event, in real time: the same while the game is paused.
class LoadingSequenceTest : public StartupTest, public ::testing::WithParamInterface<float> {};

TEST_P(LoadingSequenceTest, StepsComeAtTheirRealTimes) {
  struct Step {
    const char* line;
    double at;  // s after the SDK started
  };
  const Step steps[] = {
      {"Initialize Applovin Banner At Adsmanager", 2},
      {"Initialize Applovin mRecBanner At Adsmanager", 3},
      {"loading Applovin Interstitial id : inter-a", 5},
      {"loading Applovin Interstitial id : inter-b", 6},
      {"InitApplovin RewardedVideo At Adsmanager", 8},
  };
  settings.checkInternetConnection = false;
  startGame();
  engine.setTimeScale(GetParam());
  const double started = startSdk();
  std::vector<std::pair<std::string, double>> seen;
  mark();
  std::size_t read = 0;
  while (now() - started < 9) {
    frames();
    const auto lines = logs();
    for (; read < lines.size(); ++read) seen.emplace_back(lines[read], now() - started);
  }
  auto firstAt = [&](const std::string& line) {
    for (const auto& [text, at] : seen)
      if (text == line) return at;
    return -1.0;
  };
  for (const Step& st : steps) EXPECT_NEAR(firstAt(st.line), st.at, kDt + 1e-3) << st.line;
  // The app-open attempt: shown when it has loaded by now, else asked for again.
  const double appOpen = std::max(firstAt("show app open ad"), firstAt("app open ad not  ready yet"));
  EXPECT_NEAR(appOpen, 6, kDt + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LoadingSequenceTest, ::testing::Values(1.0f, 0.0f));

TEST_F(StartupTest, BannersAreCreatedAtTheirPositions) {
  settings.checkInternetConnection = false;
  startGame();
  const double started = startSdk();
  run(2.5);
  const auto created = requests("create", ads::AdFormat::Banner);
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].adUnitId, "banner-a");
  EXPECT_EQ(created[0].detail, "BottomCenter");
  EXPECT_EQ(created[1].adUnitId, "banner-b");
  EXPECT_EQ(created[1].detail, "TopCenter");
  EXPECT_NEAR(created[0].at - started, 2, kDt + 1e-3);
  EXPECT_EQ(requests("extra", ads::AdFormat::Banner).size(), 2u);
  EXPECT_EQ(requests("background", ads::AdFormat::Banner).size(), 2u);
}

// Each backdrop lies exactly under the view the network draws, wherever the settings put it
// and whatever the screen's density (before, they were sized in pixels from the density
// and came out smaller than their ads, or nothing at 0 dpi).
TEST_F(StartupTest, BackdropsLieExactlyUnderTheirAds) {
  struct Case {
    float dpi;
    ads::ScreenPosition banner, mRec;
  };
  const Case cases[] = {
      {480, ads::ScreenPosition::BottomCenter, ads::ScreenPosition::CenterLeft},
      {160, ads::ScreenPosition::TopCenter, ads::ScreenPosition::CenterRight},
      {0, ads::ScreenPosition::BottomCenter, ads::ScreenPosition::Centered},
  };
  settings.checkInternetConnection = false;
  addScenes();
  const ui::Rect screen{0, 0, 1280, 720};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    services->dpi = c.dpi;
    settings.bannerPositions = {c.banner, ads::ScreenPosition::TopCenter};
    settings.mRecPosition = c.mRec;
    if (AdsManager* old = AdsManager::instance()) {
      engine.destroy(&old->gameObject());
      frames();
    }
    engine.loadSceneNow(0);
    frames();
    auto expectUnder = [&](const char* path, ads::AdFormat format, ads::ScreenPosition position) {
      const ui::Rect got = engine.find(path)->getComponent<ui::RectTransform>()->canvasRect();
      const ui::Rect want = ads::viewRect(format, position, screen);
      EXPECT_EQ(got.x, want.x) << path;
      EXPECT_EQ(got.y, want.y) << path;
      EXPECT_EQ(got.w, want.w) << path;
      EXPECT_EQ(got.h, want.h) << path;
    };
    expectUnder("Adsmanager/AdsCanvas/BannerBack", ads::AdFormat::Banner, c.banner);
    expectUnder("Adsmanager/AdsCanvas/MRecBack", ads::AdFormat::MRec, c.mRec);
  }
}

TEST_F(StartupTest, SecondCopiesDestroyThemselvesAndTheFirstKeepsWorking) {
  settings.checkInternetConnection = false;
  startGame();
  AdsManager* first = ads();
  FireBaseManager* firstAnalytics = FireBaseManager::Instance;
  ASSERT_NE(first, nullptr);
  ASSERT_NE(firstAnalytics, nullptr);
  startSdk();
  ASSERT_GT(runToMainMenu(20), 0);

  // The start-up scene opened again: its copies go at once, nothing new is scheduled.
  engine.loadScene(0);
  frames();  // the load takes effect at the end of this frame
  frames();  // and the copies' objects are gone at the end of the next
  EXPECT_EQ(activeScene(), 0);
  EXPECT_EQ(ads(), first);
  EXPECT_EQ(FireBaseManager::Instance, firstAnalytics);
  EXPECT_EQ(liveCount<AdsManager>(), 1);
  EXPECT_EQ(liveCount<FireBaseManager>(), 1);
  EXPECT_EQ(liveCount<monetisation::ApplovinCustomEvents>(), 1);
  EXPECT_EQ(engine.activeScene()->find("Adsmanager"), nullptr);
  EXPECT_EQ(engine.activeScene()->find("FireBaseManager"), nullptr);

  // The first analytics manager still hears impressions, once each.
  const auto sentBefore = analyticsSdk->sentTotal();
  first->ShowBanner();
  const auto sent = analyticsSdk->sentSince(sentBefore);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].name, "ad_impression");

  // The first SDK handler still answers a failed load, once.
  sdk->clearRequests();
  sdk->failNextLoads(ads::AdFormat::Interstitial, 1);
  first->Request_Interstitial("inter-z");
  run(2.5);
  EXPECT_EQ(requests("load", ads::AdFormat::Interstitial).size(), 2u);

  run(16);
  EXPECT_EQ(activeScene(), 0) << "the start rule ran again";
}

TEST_F(StartupTest, InstanceIsMadeFromTheTemplateWhenNoneExists) {
  engine.newEmptyScene();
  AdsManager* made = AdsManager::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().scene(), &engine.persistentScene());
  EXPECT_NE(made->getComponent<monetisation::ApplovinCustomEvents>(), nullptr);
  EXPECT_NE(made->internetStatusDialoge, nullptr);
  EXPECT_EQ(AdsManager::instance(), made);
}

// ads.json's probe host holds wherever the manager is made, not only in the start-up scene.
TEST_F(StartupTest, AManagerMadeOutsideTheStartUpSceneTakesTheProbeHost) {
  const std::string before = monetisation::TestPing::probeHost;
  engine.newEmptyScene();
  monetisation::AdSettings s;
  s.probeHost = "probe.example.org";
  monetisation::createAdsManagerObject(*engine.activeScene(), s);
  EXPECT_EQ(monetisation::TestPing::probeHost, "probe.example.org");
  monetisation::TestPing::probeHost = before;
}

// ---- Focus ---------------------------------------------------------------------------------

TEST_F(StartupTest, ReturningAfterMoreThanThirtySecondsAsksForTheAppOpenAd) {
  struct Case {
    int away;  // s
    bool appOpen;
  };
  const Case cases[] = {{45, true}, {70, true}, {30, false}, {10, false}};
  settings.checkInternetConnection = false;
  startGame();
  startSdk();
  run(9);  // past the loading sequence and its own app-open attempt
  if (sdk->overlay().fullscreen.shown) sdk->finishFullscreen(false);
  run(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away);
    mark();
    engine.setFocus(false);
    services->clock += std::chrono::seconds(c.away);
    engine.setFocus(true);
    EXPECT_EQ(logCount("application focus status : False"), 1);
    EXPECT_EQ(logCount("application focus status : True"), 1);
    EXPECT_EQ(logCount("span : " + std::to_string(c.away)), 1);
    const int asked = logCount("show app open ad") + logCount("app open ad not  ready yet");
    EXPECT_EQ(asked, c.appOpen ? 1 : 0);
    if (sdk->overlay().fullscreen.shown) sdk->finishFullscreen(false);
    run(5);
  }
}

TEST_F(StartupTest, FirstFocusGainOnlyRetestsTwice) {
  startGame();
  startSdk();
  mark();
  engine.setFocus(true);
  for (const auto& line : logs()) EXPECT_NE(line.rfind("span : ", 0), 0u) << line;
  EXPECT_EQ(logCount("app open ad not  ready yet") + logCount("show app open ad"), 0);

  // The delayed re-test: offline after 1 s of game time shows the dialog, online 3 s later
  // hides it again.
  services->reach = engine::Reachability::NotReachable;
  run(0.9);
  EXPECT_FALSE(dialog()->activeSelf());
  run(0.2);
  EXPECT_TRUE(dialog()->activeSelf());
  services->reach = engine::Reachability::ViaLocalNetwork;
  run(2.8);
  EXPECT_TRUE(dialog()->activeSelf());
  run(0.2);
  EXPECT_FALSE(dialog()->activeSelf());
}

}  // namespace

namespace {

using montest::AdsWorld;

class StartupSdkTest : public AdsWorld {};

TEST_F(StartupSdkTest, ConsentIsAskedOnlyWhereTheRulesApplyOrAreForced) {
  struct Case {
    const char* name;
    ads::ConsentRules rules;
    bool forced, heldConsent;
    bool dialog, consentAfter;
  };
  const Case cases[] = {
      {"rules apply, no consent yet", ads::ConsentRules::Apply, false, false, true, false},
      {"rules apply, consent held", ads::ConsentRules::Apply, false, true, false, true},
      {"forced", ads::ConsentRules::DoNotApply, true, false, true, false},
      {"rules do not apply", ads::ConsentRules::DoNotApply, false, false, false, true},
  };
  settings.checkInternetConnection = false;
  addScenes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (monetisation::AdsManager* old = monetisation::AdsManager::instance()) {
      engine.destroy(&old->gameObject());
      frames();
    }
    ads::Settings s = sdk->settings();
    s.consentRules = c.rules;
    sdk->setSettings(s);
    sdk->setHasUserConsent(c.heldConsent);
    sdk->clearRequests();
    sdkStartedAt.clear();
    engine.loadSceneNow(0);
    ads()->ForceUseGDPRDialoge = c.forced;
    startSdk();
    frames();
    EXPECT_EQ(requests("consentDialog", ads::AdFormat::Banner).size(), c.dialog ? 1u : 0u);
    EXPECT_EQ(sdk->hasUserConsent(), c.consentAfter);
    EXPECT_TRUE(requests("debugger", ads::AdFormat::Banner).empty());
    if (sdk->overlay().consentDialog) sdk->answerConsentDialog(false);
  }
}

TEST_F(StartupSdkTest, TestingSwitchOpensTheMediationDebugger) {
  settings.checkInternetConnection = false;
  addScenes();
  engine.loadSceneNow(0);
  ads()->isTestingAds = true;
  startSdk();
  frames();
  EXPECT_EQ(requests("debugger", ads::AdFormat::Banner).size(), 1u);
}

TEST_F(StartupSdkTest, SplashBarFillsUntilTheMainMenu) {
  struct Case {
    bool online;
    double after;
    float fill;
    const char* text;
  };
  const Case cases[] = {
      {true, 7, 0.5f, "Loading... 50%"},
      {false, 7, 0.0f, "Loading... 0%"},  // the no-internet dialog is up; nothing is pending
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.online);
    if (monetisation::AdsManager* old = monetisation::AdsManager::instance()) {
      engine.destroy(&old->gameObject());
      frames();
    }
    services->reach = c.online ? engine::Reachability::ViaLocalNetwork : engine::Reachability::NotReachable;
    if (engine.buildList().indices().empty()) addScenes();
    engine.loadSceneNow(0);
    run(c.after);
    auto* bar = engine.find("StartupCanvas/Splash/ProgressBack/ProgressFill")->getComponent<ui::Image>();
    EXPECT_NEAR(bar->fillAmount(), c.fill, 0.01f);
    EXPECT_EQ(engine.find("StartupCanvas/Splash/ProgressText")->getComponent<ui::Text>()->text, c.text);
  }
}

}  // namespace
