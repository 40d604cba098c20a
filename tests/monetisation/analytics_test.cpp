// The analytics manager: its reports with ordered parameters, ad impressions, and the
// dependency check's two outcomes.
#include "ads_world.h"
#include "monetisation/firebase_manager.h"

namespace {

using montest::AdsWorld;
using monetisation::FireBaseManager;
using analytics::Parameter;

// Checks what the analytics manager sends to the analytics SDK and what it logs on the way. The
// main fixture starts the game, waits until the dependency check is answered and then marks the
// log, so a test sees just the lines it causes itself. Tests take the SDK's sent total before a
// call and read the events sent since, which keeps start-up events out of the comparison. The
// second fixture forces a failed dependency check instead and starts the game inside its test, so
// the start-up's own log lines can be examined there.
class AnalyticsTest : public AdsWorld {
 protected:
  void SetUp() override {
    AdsWorld::SetUp();
    // Must come before startGame(): the scene is built from `settings` during that call, so a
    // later change would not reach the ad manager.
    settings.checkInternetConnection = false;
    startGame();
    ASSERT_TRUE(waitUntil([&] { return analyticsSdk->pendingChecks() == 0; }));
    // These frames run before the mark, so whatever they log stays out of the exact log
    // comparisons in the tests.
    frames();
    mark();
  }
  FireBaseManager& fb() { return *FireBaseManager::Instance; }
  bool initialized() {
    // The field is found by its name at run time, so the compiler won't notice if it is renamed in
    // the manager.
    const auto* field = fb().type().field("firebaseInitialized");
    return std::get<bool>(field->get(&fb()));
  }
};

TEST_F(AnalyticsTest, ReportsCarryTheirParametersInOrder) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture the fixture; the manager
    // is handed in as an argument.
    void (*report)(FireBaseManager&);
    const char* line;
    std::string event;
    // Kept as a list because order and repeats matter: a level start sends "level_name" twice,
    // first the game's name and then the mode, and a map would keep just one of them.
    std::vector<Parameter> parameters;
  };
  // The progress value is 0.4 held as a float and widened to double, which gives
  // 0.4000000059604645; writing 0.4 here would not match exactly.
  const Case cases[] = {
      {"career level start", [](FireBaseManager& f) { f.AnalyticsLevelStart("haulwise", "day_mode", 3); },
       "Logging a level up event.", "level_start",
       {{"level_name", "haulwise"}, {"level_name", "day_mode"}, {"level", 3}}},
      {"free level complete", [](FireBaseManager& f) { f.AnalyticsLevelComplete("haulwise", "snow_mode", 7); },
       "Logging a level up event.", "level_up",
       {{"level_name", "haulwise"}, {"level_name", "snow_mode"}, {"level", 7}}},
      {"level fail", [](FireBaseManager& f) { f.AnalyticsLevelFail("haulwise", "day_mode", 2); },
       "Logging a level up event.", "level_end",
       {{"level_name", "haulwise"}, {"level_name", "day_mode"}, {"level", 2}}},
      {"level fail, number only", [](FireBaseManager& f) { f.AnalyticsLevelFail(9); }, "Logging a level up event.",
       "level_end", {{"level", 9}}},
      {"mode start", [](FireBaseManager& f) { f.AnalyticsModeStart("haulwise", "snow_mode"); },
       "Logging a level up event.", "level_start", {{"level_name", "haulwise"}, {"level_name", "snow_mode"}}},
      {"session start", [](FireBaseManager& f) { f.AnalyticsSessionStart(); }, "Logging a level up event.",
       "app_open", {}},
      {"progress", [](FireBaseManager& f) { f.AnalyticsProgress(); }, "Logging a progress event.", "progress",
       {{"percent", 0.4000000059604645}}},
      {"score", [](FireBaseManager& f) { f.AnalyticsScore(120); }, "Logging a post-score event.", "post_score",
       {{"score", 120.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mark();
    const auto before = analyticsSdk->sentTotal();
    c.report(fb());
    EXPECT_EQ(logs(), std::vector<std::string>{c.line});
    const auto sent = analyticsSdk->sentSince(before);
    // Stops the test here if nothing was sent, since sent[0] below would read past the end of an
    // empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, c.event);
    EXPECT_EQ(sent[0].parameters, c.parameters);
  }
}

TEST_F(AnalyticsTest, EveryShowRequestBecomesAnImpression) {
  const auto before = analyticsSdk->sentTotal();
  ads()->ShowBanner();  // no banner has loaded: reported all the same
  ads()->Show_mRecBanner();
  // No frame runs between the two calls and this read, so each impression has to be sent within
  // the show call itself.
  const auto sent = analyticsSdk->sentSince(before);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].name, "ad_impression");
  EXPECT_EQ(sent[0].parameters, (std::vector<Parameter>{{"ad_format", "Banner"}}));
  EXPECT_EQ(sent[1].parameters, (std::vector<Parameter>{{"ad_format", "MRect"}}));
}

TEST_F(AnalyticsTest, AvailableDependenciesSwitchCollectionOn) {
  EXPECT_TRUE(initialized());
  EXPECT_TRUE(analyticsSdk->collectionEnabled());
  EXPECT_TRUE(logs(engine::LogLevel::Error).empty());
}

TEST_F(AnalyticsTest, ResetClearsTheCollectedData) {
  // Something has to be reported first so that the data file exists; otherwise the final check
  // would pass even if the reset did nothing.
  fb().AnalyticsSessionStart();
  ASSERT_TRUE(std::filesystem::exists(analyticsSdk->dataFile()));
  mark();
  fb().ResetAnalyticsData();
  EXPECT_EQ(logs(), std::vector<std::string>{"Reset analytics data."});
  EXPECT_FALSE(std::filesystem::exists(analyticsSdk->dataFile()));
}

class FailedDependencyTest : public AdsWorld {
 protected:
  // Set in the constructor because AdsWorld::SetUp() installs the SDK with these settings.
  FailedDependencyTest() {
    analyticsSettings.forcedStatus = analytics::DependencyStatus::UnavailableOther;
    analyticsSettings.collectionEnabled = false;
  }
};

TEST_F(FailedDependencyTest, OneErrorLineAndReportsStillGo) {
  settings.checkInternetConnection = false;
  startGame();
  ASSERT_TRUE(waitUntil([&] { return analyticsSdk->pendingChecks() == 0; }));
  frames();
  // No mark() follows startGame() here, so the error logged during start-up is still in view, and
  // a second error line would fail the comparison.
  EXPECT_EQ(logs(engine::LogLevel::Error),
            std::vector<std::string>{"Could not resolve all Firebase dependencies: UnavailableOther"});
  EXPECT_EQ(logCount("Enabling data collection."), 0);
  FireBaseManager& fb = *FireBaseManager::Instance;
  EXPECT_FALSE(std::get<bool>(fb.type().field("firebaseInitialized")->get(&fb)));
  EXPECT_EQ(std::get<std::string>(fb.type().field("dependencyStatus")->get(&fb)), "UnavailableOther");

  const auto before = analyticsSdk->sentTotal();
  fb.AnalyticsLevelStart("haulwise", "day_mode", 3);
  ads()->ShowBanner();
  // One level start plus one banner impression: the failed check doesn't hold reports back.
  EXPECT_EQ(analyticsSdk->sentSince(before).size(), 2u);
}

}  // namespace
