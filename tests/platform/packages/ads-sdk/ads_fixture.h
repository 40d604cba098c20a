// A started SDK on a hand-driven clock, with a recorder of focus changes and of every event
// its handlers heard, in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/packages/ads-sdk/ads_sdk.h"

namespace adstest {

// Gives tests an ads SDK whose clock moves when a test pumps it, with its focus and network hooks
// wired to plain members. The constructor subscribes to the SDK's events and turns what it hears
// into text lines in one shared list, where focus changes land too, so their order against ad
// events can be compared. A test calls start first, then loads and shows ads, and moves time with
// at.
inline ads::Settings quickSettings() {
  ads::Settings s = ads::Settings::headless();
  s.initLatency = 0.5;
  s.loadLatency = 1.0;
  // Zero turns the frequency cap off, so a test can show one ad right after another.
  s.fullscreenCap = 0;
  s.rewardedLength = 10;
  s.interstitialCloseAfter = 3;
  s.bannerRefresh = 30;
  return s;
}

class AdsTest : public ::testing::Test {
 public:
  explicit AdsTest(ads::Settings settings = quickSettings()) : sdk(settings) {
    // The hooks capture this and use members declared after sdk, so they are set here in the body,
    // once those members exist.
    sdk.setFocus = [this](bool f) {
      focus = f;
      heard.push_back(f ? "focus:gained" : "focus:lost");
    };
    sdk.focused = [this] { return focus; };
    sdk.online = [this] { return online; };
    listen("interstitial", sdk.events.interstitial);
    listen("rewarded", sdk.events.rewarded);
    listen("appopen", sdk.events.appOpen);
    listenView("banner", sdk.events.banner);
    listenView("mrec", sdk.events.mrec);
    sdk.events.rewarded.receivedReward.subscribe(
        [this](const std::string& id, const ads::Reward&, const ads::AdInfo& info) {
          // The placement comes last, so a show without one leaves a trailing colon:
          // "rewarded:reward:r:".
          heard.push_back("rewarded:reward:" + id + ":" + info.placement);
        });
  }

  // The 0.5 s step equals initLatency. A failed ASSERT here returns from start alone, not from the
  // test that called it.
  void start() {
    sdk.setSdkKey("test-key");
    sdk.initializeSdk();
    at(sdk.now() + 0.5);
    ASSERT_TRUE(sdk.isInitialized());
    heard.clear();
  }

  // Moves the clock to t and pumps once.
  void at(double t) { sdk.pump(t); }

  // Loads and pumps until the answer.
  void loaded(ads::AdFormat f, const std::string& id) {
    if (f == ads::AdFormat::Interstitial) sdk.loadInterstitial(id);
    if (f == ads::AdFormat::Rewarded) sdk.loadRewardedAd(id);
    if (f == ads::AdFormat::AppOpen) sdk.loadAppOpenAd(id);
    // Matches loadLatency in quickSettings; a longer latency would need a longer step.
    at(sdk.now() + 1.0);
  }

  bool heardLine(const std::string& line) const {
    for (const auto& h : heard) {
      if (h == line) return true;
    }
    return false;
  }

  ads::Sdk sdk;
  bool focus = true;
  bool online = true;
  std::vector<std::string> heard;

 private:
  void listen(const std::string& name, ads::FullscreenEvents& e) {
    // Builds one handler per event name; what is kept as a bare pointer, so pass string literals.
    auto plain = [this, name](const char* what) {
      return [this, name, what](const std::string& id, const ads::AdInfo&) {
        heard.push_back(name + ":" + what + ":" + id);
      };
    };
    e.loaded.subscribe(plain("loaded"));
    e.displayed.subscribe(plain("displayed"));
    e.hidden.subscribe(plain("hidden"));
    e.clicked.subscribe(plain("clicked"));
    e.loadFailed.subscribe([this, name](const std::string& id, const ads::ErrorInfo& err) {
      heard.push_back(name + ":loadFailed:" + id + ":" + std::string(ads::toString(err.code)));
    });
    e.displayFailed.subscribe(
        [this, name](const std::string& id, const ads::ErrorInfo& err, const ads::AdInfo&) {
          heard.push_back(name + ":displayFailed:" + id + ":" + std::string(ads::toString(err.code)));
        });
  }
  void listenView(const std::string& name, ads::AdViewEvents& e) {
    e.loaded.subscribe([this, name](const std::string& id, const ads::AdInfo&) {
      heard.push_back(name + ":loaded:" + id);
    });
    e.loadFailed.subscribe([this, name](const std::string& id, const ads::ErrorInfo& err) {
      heard.push_back(name + ":loadFailed:" + id + ":" + std::string(ads::toString(err.code)));
    });
  }
};

}  // namespace adstest
