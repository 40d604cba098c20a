// The plain rules under the ad layer (back-off, density-independent sizes, time away) and
// the describe tables the scenario runner reads.
#include <gtest/gtest.h>

#include <chrono>

#include "monetisation/ad_math.h"
#include "monetisation/ads_manager.h"
#include "monetisation/applovin_custom_events.h"
#include "monetisation/firebase_manager.h"
#include "monetisation/test_ads.h"
#include "monetisation/test_ping.h"

namespace {

// The delay is 2 to the power of the failure count, held at 64 from the sixth failure on. The
// entry for 40 guards the cap in a long outage: unlimited doubling would give 2 to the power of 40
// seconds and overflow an int on the way.
TEST(AdRulesTest, RetryDelayDoublesAndStopsAt64) {
  const std::pair<int, float> cases[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}};
  for (auto [failures, delay] : cases) EXPECT_EQ(monetisation::retryDelaySeconds(failures), delay) << failures;
}

// A size is scaled by dpi / 160, so 320 at 480 dpi is 320 * 3 = 960 pixels. A density of 0 gives 0
// pixels and no error. The three ties tell the rounding modes apart: rounding halves up would give
// 1, 2 and 3 where 0, 2 and 2 are expected.
TEST(AdRulesTest, DensityIndependentSizesRoundHalfToEven) {
  struct Case {
    float size, dpi, pixels;
  };
  const Case cases[] = {
      {320, 480, 960}, {40, 480, 120}, {250, 480, 750}, {320, 160, 320}, {250, 0, 0},
      {1, 80, 0},   // 0.5 -> 0
      {3, 80, 2},   // 1.5 -> 2
      {5, 80, 2},   // 2.5 -> 2
      {50, 441, 138},  // 137.8125 -> 138
  };
  for (const Case& c : cases)
    EXPECT_EQ(monetisation::dpToPixels(c.size, c.dpi), c.pixels) << c.size << " at " << c.dpi;
}

TEST(AdRulesTest, TimeAwayCountsWholeSeconds) {
  using namespace std::chrono;
  // A fixed starting point keeps the test independent of the real clock.
  const system_clock::time_point t0{seconds(1'700'000'000)};
  EXPECT_EQ(monetisation::wholeSecondsBetween(t0, t0 + seconds(45)), 45);
  EXPECT_EQ(monetisation::wholeSecondsBetween(t0, t0 + seconds(70)), 70);
  // The part of a second is cut off and not rounded: 3660.9 s counts as 3660.
  EXPECT_EQ(monetisation::wholeSecondsBetween(t0, t0 + minutes(61) + milliseconds(900)), 3660);
  EXPECT_EQ(monetisation::wholeSecondsBetween(t0, t0 - seconds(5)), 0);  // clock moved back
}

// Scenarios and scheduled calls reach members by their text names, so a renamed member breaks them
// without a compile error. The lists here have to be changed together with the describe tables.
TEST(AdRulesTest, DescribeTablesListEveryField) {
  struct Case {
    const engine::TypeInfo& type;
    std::vector<const char*> fields;
  };
  const Case cases[] = {
      {monetisation::AdsManager::staticType(),
       {"Instance", "RewardedVideoComplete", "AdImpression_FireBaseEvent", "isTestingAds", "debugLogEnable",
        "ForceUseGDPRDialoge", "sceneLoadDelayTime", "checkInternetConnection", "internetStatusDialoge",
        "isShowLoadingAdSplash", "LoadingAd_Splash", "isShowBanner_mRec_BG", "bannerBack", "mRecBack",
        "applovin_SDK_key", "applovin_AppopenAd_Id", "applovin_Banner_Id", "applovin_mRecBanner_Id",
        "applovin_Interstitial_Id", "applovin_RewardedVideo_Id", "applovin_BannerPosition",
        "applovin_mRecBanner_Position", "rateUsLink", "moreAppsLink", "PrivacyPolicyURL", "didBecomeUnfocused",
        "timeAppBecameUnfocused"}},
      {monetisation::ApplovinCustomEvents::staticType(), {"interstitialRetryAttempt", "rewardedRetryAttempt"}},
      {monetisation::FireBaseManager::staticType(), {"Instance", "dependencyStatus", "firebaseInitialized"}},
      {monetisation::TestPing::staticType(), {"status", "isDone", "ipAdd"}},
  };
  for (const Case& c : cases) {
    // Compares addresses: the registry must hand out the very table that staticType returns and
    // not a second one of the same name.
    EXPECT_EQ(engine::TypeRegistry::find(c.type.name), &c.type);
    for (const char* f : c.fields) EXPECT_NE(c.type.field(f), nullptr) << c.type.name << "." << f;
  }
  // Calls scheduled by name.
  EXPECT_NE(monetisation::AdsManager::staticType().operation("LoadNextScene"), nullptr);
  EXPECT_NE(monetisation::AdsManager::staticType().operation("ShowBanner"), nullptr);
  EXPECT_NE(monetisation::ApplovinCustomEvents::staticType().operation("requestRewardedVideo"), nullptr);
  EXPECT_NE(monetisation::TestAds::staticType().operation("showrewardedVideoWithparameter"), nullptr);
}

TEST(AdRulesTest, PositionsReadAndWriteAsNames) {
  monetisation::AdsManager m;
  m.applovin_BannerPosition = {ads::BannerPosition::TopRight};
  const auto& type = m.type();
  EXPECT_EQ(std::get<std::string>(type.field("applovin_mRecBanner_Position")->get(&m)), "CenterLeft");
  // For a list field, at reads a single element by its index.
  EXPECT_EQ(std::get<std::string>(type.field("applovin_BannerPosition")->at(&m, 0)), "TopRight");
  EXPECT_TRUE(type.field("applovin_mRecBanner_Position")->set(&m, std::string("BottomLeft")));
  EXPECT_EQ(m.applovin_mRecBanner_Position, ads::AdViewPosition::BottomLeft);
  // An unknown name is refused with false, and the check below makes sure the position set before
  // survives.
  EXPECT_FALSE(type.field("applovin_mRecBanner_Position")->set(&m, std::string("Nowhere")));
  EXPECT_EQ(m.applovin_mRecBanner_Position, ads::AdViewPosition::BottomLeft);
}

TEST(AdRulesTest, StaticFieldsReadWithoutAnInstance) {
  monetisation::TestPing::ipAdd = "127.0.0.1";
  const auto* f = monetisation::TestPing::staticType().field("ipAdd");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isStatic);
  // A static field has no owner, so the null object pointer is allowed here.
  EXPECT_EQ(std::get<std::string>(f->get(nullptr)), "127.0.0.1");
  // The value is static and outlives this test, so it is emptied for the tests that run later in
  // the same process.
  monetisation::TestPing::ipAdd.clear();
}

}  // namespace
