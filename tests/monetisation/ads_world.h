// The shared fixture of the monetisation tests: the shared test world with recording
// services, the simulated ad network and the analytics SDK installed, the start-up scene in
// the build list (and an empty main menu), and helpers to read the log and the SDK's
// request record.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "monetisation/ad_settings.h"
#include "monetisation/ads_manager.h"
#include "monetisation/impression_recorder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/quiet_log.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/packages/analytics-sdk/analytics_sdk.h"
#include "support/temp_folder.h"
#include "support/test_services.h"
#include "support/wait_for.h"
#include "scenes/startup_scene.h"
#include "support/world_fixture.h"

namespace montest {

inline constexpr float kDt = 0.05f;  // s of real time per frame

class AdsWorld : public testsupport::WorldFixture {
 protected:
  AdsWorld() {
    frameTime = kDt;
    // The ad manager template reads the settings file: keep the user's own out of it.
    setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    services = enginetest::useTestServices(engine);
    adSettings.loadLatency = 0;  // answered at the next frame
    analyticsSettings.folder = folder.path();
    analyticsSettings.forcedStatus = analytics::DependencyStatus::Available;
    analyticsSettings.answerOnNextFrame = true;
    settings.debugLogEnable = true;
    settings.bannerIds = {"banner-a", "banner-b"};
    settings.bannerPositions = {ads::BannerPosition::BottomCenter, ads::BannerPosition::TopCenter};
    settings.interstitialIds = {"inter-a", "inter-b"};
  }
  ~AdsWorld() override {
    if (sdk) sdk->events.initialized.unsubscribe(startToken_);
  }

  // The SDKs are installed here, so a test's constructor can change their settings first.
  void SetUp() override {
    sdk = &ads::install(engine, adSettings);
    analyticsSdk = &analytics::install(engine, analyticsSettings);
    startToken_ = sdk->events.initialized.subscribe(
        [this](const ads::SdkConfiguration&) { sdkStartedAt.push_back(engine.time().unscaledTime); });
    mark();
  }

  // Scene 0 "Startup" with `settings`; scene 1 "MainMenu" (empty) unless left out.
  void addScenes(bool withMainMenu = true) {
    engine.buildList().add(0, "Startup", [this](engine::Scene& s) { scenes::buildStartupSceneWith(s, settings); });
    if (withMainMenu) engine.buildList().add(1, "MainMenu", [](engine::Scene&) {});
  }
  // Builds the start-up scene and runs its first frame (the ad manager's start).
  void startGame(bool withMainMenu = true) {
    addScenes(withMainMenu);
    engine.loadSceneNow(0);
    frames();
  }

  // For answers that come from another thread: frames with a short real pause between.
  template <class Condition>
  bool waitUntil(Condition done) {
    return enginetest::waitFor(done, [&] { frames(); }, std::chrono::milliseconds(5));
  }
  double now() const { return engine.time().unscaledTime; }

  // Lets the SDK start and returns when its started event was heard.
  double startSdk() {
    EXPECT_TRUE(runUntil([&] { return !sdkStartedAt.empty(); }, 5)) << "the ad SDK never started";
    return sdkStartedAt.empty() ? 0 : sdkStartedAt.front();
  }

  monetisation::AdsManager* ads() { return monetisation::AdsManager::instance(); }
  int activeScene() const { return engine.activeScene() ? engine.activeScene()->buildIndex() : -1; }

  // ---- Log --------------------------------------------------------------------------------
  void mark() { log.remark(); }
  std::vector<std::string> logs(engine::LogLevel level = engine::LogLevel::Info) const { return log.lines(level); }
  int logCount(const std::string& text) const {
    int n = 0;
    for (const auto& l : logs()) n += l == text;
    return n;
  }

  // ---- SDK requests -----------------------------------------------------------------------
  std::vector<ads::Sdk::Request> requests(const std::string& call, ads::AdFormat format) const {
    std::vector<ads::Sdk::Request> out;
    for (const auto& r : sdk->requests())
      if (r.call == call && r.format == format) out.push_back(r);
    return out;
  }

  engine::TestServices* services = nullptr;
  ads::Settings adSettings = ads::Settings::headless();
  analytics::Settings analyticsSettings;
  ads::Sdk* sdk = nullptr;
  analytics::Sdk* analyticsSdk = nullptr;
  monetisation::AdSettings settings;
  std::vector<double> sdkStartedAt;  // real time of each SDK-started event

 private:
  engine::Event<const ads::SdkConfiguration&>::Token startToken_ = 0;
};

}  // namespace montest
