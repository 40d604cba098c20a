// The scenario commands for the device and the SDKs (net, focus, clock, ads, expect
// analytics, expect impression), played by the runner against a bare engine with the SDKs
// installed and a component that reports on a chosen frame.
#include <gtest/gtest.h>

#include <sstream>

#include "automation/runner.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/temp_folder.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"

namespace {

// On its third frame: one level-start report and one banner impression.
class Reporter : public engine::Component {
  HW_COMPONENT(Reporter)
 public:
  void update() override {
    // The count goes up before the test, so frames 1 and 2 and those after 3 return here and one
    // instance reports once. The scripts below rely on this: "frames 2" ends before the report,
    // "frames 4" after it.
    if (++frames_ != 3) return;
    // The same parameter name is sent twice on purpose, so that order and repeats can be checked.
    // Widening 0.4f to double gives 0.4000000059604645, the number the failure message prints.
    analytics::find(engine())->logEvent(analytics::event::kLevelStart,
                                        {{analytics::param::kLevelName, "haulwise"},
                                         {analytics::param::kLevelName, "day_mode"},
                                         {analytics::param::kLevel, 3},
                                         {"percent", static_cast<double>(0.4f)}});
    monetisation::AdsManager::AdImpression_FireBaseEvent.raise("Banner");
  }

 private:
  int frames_ = 0;
};

void Reporter::describe(engine::Describer<Reporter>&) {}
HW_REGISTER(Reporter)

struct RunOutput {
  int status = -1;
  std::string output;
};

// The folder is declared before the engine, so the engine is destroyed first, while the folder
// that analytics was given still exists.
class AdsCommandsTest : public ::testing::Test {
 protected:
  AdsCommandsTest() {
    engine::Log::setEcho(false);
    engine.newEmptyScene().createObject("Reporter")->addComponent<Reporter>();
    ads::Settings s = ads::Settings::headless();
    // With no latency, a single "frames 1" in a script is enough for initialisation or a load to
    // finish.
    s.loadLatency = 0;
    s.initLatency = 0;
    sdk = &ads::install(engine, s);
    analytics::Settings a;
    a.folder = dir.path();
    analytics::install(engine, a);
  }
  // The cast is unchecked: it relies on a default-built engine holding TestServices.
  engine::TestServices& services() { return static_cast<engine::TestServices&>(engine.services()); }

  // Parsing here covers the text's form; a line such as "ads ready video true" still parses and
  // gets its status 2 from runScenario. Both streams are joined so that one search serves passing
  // and failing scripts.
  RunOutput run(const std::string& text) {
    auto parsed = automation::parseScript(text, "t.scn");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    std::ostringstream out, err;
    RunOutput r;
    r.status = automation::runScenario(engine, parsed.script, {}, out, err);
    r.output = out.str() + err.str();
    return r;
  }

  enginetest::TempFolder dir;
  engine::Engine engine;
  ads::Sdk* sdk = nullptr;
};

TEST_F(AdsCommandsTest, DeviceCommandsReachTheServicesAndTheEngine) {
  const auto before = services().clock;
  EXPECT_EQ(run("net offline\nfocus lost\nclock +45.5\n").status, 0);
  EXPECT_EQ(services().reach, engine::Reachability::NotReachable);
  EXPECT_FALSE(engine.focused());
  // The script runs no frames, so the difference is the jump alone: +45.5 seconds is 45500 ms.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(services().clock - before).count(), 45500);
  EXPECT_EQ(run("net online\nfocus gained\n").status, 0);
  EXPECT_EQ(services().reach, engine::Reachability::ViaLocalNetwork);
  EXPECT_TRUE(engine.focused());
}

// The ad calls are made directly on the SDK between two scripts, and their outcomes arrive in the
// frames of the second. The interstitial load uses up the one failure ordered earlier and reports
// NoFill; the rewarded ad stays open until "ads finish reward".
TEST_F(AdsCommandsTest, AdsCommandsDriveTheNetwork) {
  sdk->setSdkKey("k");
  sdk->initializeSdk();
  EXPECT_EQ(run("frames 1\nads ready rewarded true\nads fail interstitial 1\n").status, 0);
  EXPECT_TRUE(sdk->isRewardedAdReady("any"));
  std::vector<std::string> heard;
  sdk->events.interstitial.loadFailed.subscribe(
      [&](const std::string&, const ads::ErrorInfo& e) { heard.push_back(std::string(ads::toString(e.code))); });
  sdk->events.rewarded.receivedReward.subscribe(
      [&](const std::string&, const ads::Reward&, const ads::AdInfo&) { heard.push_back("reward"); });
  sdk->loadInterstitial("i");
  sdk->showRewardedAd("any");
  EXPECT_EQ(run("frames 1\nads finish reward\nframes 1\nads ready rewarded false\n").status, 0);
  EXPECT_EQ(heard, (std::vector<std::string>{"NoFill", "reward"}));
  EXPECT_FALSE(sdk->isRewardedAdReady("any"));
}

TEST_F(AdsCommandsTest, OutcomesAndMessages) {
  struct Case {
    const char* name;
    std::string script;
    int status;
    std::string text;
  };
  // Status 1 is a step that failed while playing, 2 a script that was refused. Expected parameters
  // must appear in the order sent, but others may be left out: the passing case does not mention
  // percent. A wanted 0.4 matches the sent value because they differ by about 0.000000006.
  const std::vector<Case> cases = {
      {"nothing to finish", "ads finish close\n", 1, "t.scn:1: no full-screen ad is on screen to finish"},
      {"unknown format", "ads ready video true\n", 2, "t.scn:1:"},
      {"clock without plus", "clock 45\n", 2, "bad clock jump '45'"},
      {"bad parameter", "expect analytics level_start level\n", 2, "bad parameter 'level'"},
      {"analytics in order", "frames 4\nexpect analytics level_start level_name=haulwise level_name=day_mode level=3\n",
       0, "scenario passed: 1 expectations"},
      {"a number within 0.0005", "frames 4\nexpect analytics level_start percent=0.4\n", 0, "scenario passed"},
      {"analytics out of order", "frames 4\nexpect analytics level_start level=3 level_name=haulwise\n", 1,
       "but it sent level_start level_name=haulwise level_name=day_mode level=3 percent=0.4000000059604645"},
      {"analytics before the mark", "frames 4\nmark\nexpect analytics level_start\n", 1,
       "no analytics event was sent since the mark"},
      {"impression counted", "frames 4\nexpect impression Banner count 1\nexpect impression MRect count 0\n", 0,
       "scenario passed: 2 expectations"},
      {"impression missing", "frames 2\nexpect impression Banner\n", 1, "but it was raised 0 times"},
      {"until an impression", "until impression Banner timeout 1\n", 0, "scenario passed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine.newEmptyScene().createObject("Reporter")->addComponent<Reporter>();  // reports anew
    // The cases share one engine, yet "count 1" holds after earlier cases raised Banner too: a run
    // counts from its own start.
    const RunOutput r = run(c.script);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.text), std::string::npos) << r.output;
  }
}

}  // namespace
