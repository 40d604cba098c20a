// The SDK installed in an engine: pumped by the frame, taking the engine's focus, and
// failing loads while the device is offline.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/test_services.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace {

TEST(AdsEngine, TheFramePumpsAndTheEngineFocusFollowsTheAd) {
  engine::Engine e;
  e.newEmptyScene();
  ads::Settings s = ads::Settings::headless();
  s.loadLatency = 0.1;
  s.initLatency = 0.1;
  ads::Sdk& sdk = ads::install(e, s);
  EXPECT_EQ(ads::find(e), &sdk);
  EXPECT_EQ(&ads::install(e), &sdk);  // installed once
  sdk.setSdkKey("k");
  sdk.initializeSdk();
  for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
  ASSERT_TRUE(sdk.isInitialized());
  sdk.loadInterstitial("i");
  for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
  ASSERT_TRUE(sdk.isInterstitialReady("i"));
  sdk.showInterstitial("i");
  e.step(1.0f / 60);
  EXPECT_FALSE(e.focused());
  sdk.finishFullscreen(false);
  e.step(1.0f / 60);
  EXPECT_TRUE(e.focused());
}

// The back key is the ad's while it is up: nothing until its close button works, then it
// closes the ad (and the game does not see the key).
TEST(AdsEngine, BackKeyClosesTheAdOnceItsCloseButtonShows) {
  engine::Engine e;
  e.newEmptyScene();
  ads::Settings s = ads::Settings::headless();
  s.loadLatency = 0.1;
  s.initLatency = 0.1;
  s.interstitialCloseAfter = 1;
  ads::Sdk& sdk = ads::install(e, s);
  sdk.setSdkKey("k");
  sdk.initializeSdk();
  for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
  sdk.loadInterstitial("i");
  for (int i = 0; i < 10; ++i) e.step(1.0f / 60);
  sdk.showInterstitial("i");
  e.step(1.0f / 60);
  auto back = [&] {
    e.input().pressBack();
    e.step(1.0f / 60);
    return e.input().backKeyDown();
  };
  EXPECT_FALSE(back()) << "the game does not get it";
  EXPECT_TRUE(sdk.fullscreenShown()) << "not closable yet";
  for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
  back();
  EXPECT_FALSE(sdk.fullscreenShown());
  e.step(1.0f / 60);
  EXPECT_TRUE(e.focused());
}

TEST(AdsEngine, OfflineDeviceGetsNoAds) {
  engine::Engine e;
  enginetest::useTestServices(e)->reach = engine::Reachability::NotReachable;
  ads::Sdk& sdk = ads::install(e, ads::Settings::headless());
  std::string code;
  sdk.events.rewarded.loadFailed.subscribe([&](const std::string&, const ads::ErrorInfo& err) {
    code = std::string(ads::toString(err.code));
  });
  sdk.setSdkKey("k");
  sdk.initializeSdk();
  for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
  sdk.loadRewardedAd("r");
  for (int i = 0; i < 60; ++i) e.step(1.0f / 60);
  EXPECT_EQ(code, "NoNetwork");
}

}  // namespace
