// The window's overlay: it mirrors what the SDK shows, and its buttons reach the SDK.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ad_overlay_view.h"
#include "platform/packages/ads-sdk/ad_text_fit.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_input.h"
#include "support/world_fixture.h"

namespace {

// Runs the ads overlay inside an engine scene and checks it from both sides: SDK calls must change
// the scene objects, and button clicks must reach the SDK. The constructor installs headless
// settings, which bring no overlay, and then creates one itself, so the SDK must be installed
// before the overlay. Tests call the SDK, run frames to let the overlay catch up, and look parts
// up by path.
class AdsOverlayTest : public testsupport::WorldFixture {
 protected:
  AdsOverlayTest() {
    frameTime = 1.0f / 60;
    engine.newEmptyScene();
    ads::Settings s = ads::Settings::headless();
    s.loadLatency = 0;
    s.initLatency = 0;
    s.interstitialCloseAfter = 1;
    sdk = &ads::install(engine, s);  // headless: no overlay of its own
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(engine.find("AdOverlay"), nullptr);
    overlay = ads::AdOverlay::create(engine);
    sdk->setSdkKey("k");
    sdk->initializeSdk();
    // Both latencies are zero, so a couple of frames are enough for the start to finish.
    frames(2);
  }
  engine::GameObject* part(const std::string& path) { return overlay->gameObject().findPath(path); }

  ads::Sdk* sdk = nullptr;
  ads::AdOverlay* overlay = nullptr;
};

TEST_F(AdsOverlayTest, ViewsSitAtTheirPositionsAndShowTheirAdOnceLoaded) {
  sdk->createBanner("b", ads::BannerPosition::TopCenter);
  sdk->showBanner("b");
  frames(1);  // answered at the next pump, drawn the same frame
  engine::GameObject* view = part("View0");
  ASSERT_NE(view, nullptr);
  frames(1);
  EXPECT_TRUE(view->activeInHierarchy());
  auto* rt = view->getComponent<ui::RectTransform>();
  EXPECT_EQ(rt->anchorMin.x, 0.5f);
  EXPECT_EQ(rt->anchorMin.y, 1.0f);
  EXPECT_TRUE(part("View0/Creative")->activeInHierarchy());
  sdk->hideBanner("b");
  frames(1);
  EXPECT_FALSE(view->activeInHierarchy());
}

// The UI text never wraps by itself: every house ad must fit across the medium rectangle,
// the narrowest view, through all the creatives it cycles through.
TEST_F(AdsOverlayTest, HouseAdTextsFitAcrossTheMediumRectangle) {
  ads::Settings s = sdk->settings();
  s.bannerRefresh = 0.05;
  sdk->setSettings(s);
  sdk->createMRec("m", ads::AdViewPosition::CenterLeft);
  sdk->showMRec("m");
  frames(2);
  const float width = part("View0")->getComponent<ui::RectTransform>()->sizeDelta.x;
  const std::size_t fits = ads::charsAcross(width, 22);
  std::set<std::string> seen;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    const std::string text = part("View0/Creative/Text")->getComponent<ui::Text>()->text;
    seen.insert(text);
    std::size_t line = 0;
    for (char ch : text) {
      line = ch == '\n' ? 0 : line + 1;
      EXPECT_LE(line, fits) << text;
    }
  }
  EXPECT_GE(seen.size(), 2u);  // the refreshes did cycle the creatives
}

TEST_F(AdsOverlayTest, TheCloseButtonWorksOnlyOnceTheAdMayClose) {
  sdk->loadInterstitial("i");
  frames(1);
  sdk->showInterstitial("i");
  frames(1);
  EXPECT_TRUE(part("Fullscreen")->activeInHierarchy());
  EXPECT_EQ(part("Fullscreen/Close/Label")->getComponent<ui::Text>()->text, "1");
  part("Fullscreen/Close")->getComponent<ui::Button>()->click();
  frames(1);
  EXPECT_TRUE(part("Fullscreen")->activeInHierarchy());
  frames(60);
  EXPECT_EQ(part("Fullscreen/Close/Label")->getComponent<ui::Text>()->text, "X");
  part("Fullscreen/Close")->getComponent<ui::Button>()->click();
  frames(2);
  EXPECT_FALSE(part("Fullscreen")->activeInHierarchy());
  EXPECT_TRUE(engine.focused());
}

// Keyboard and gamepad start on the close button: Enter does nothing until the ad may close.
TEST_F(AdsOverlayTest, EnterClosesTheAdOnceItMayClose) {
  sdk->loadInterstitial("i");
  frames(1);
  sdk->showInterstitial("i");
  frames(1);
  ui::UiInput& keys = ui::UiInput::of(engine);
  EXPECT_EQ(keys.focused(), part("Fullscreen/Close")->getComponent<ui::Button>());
  for (bool mayClose : {false, true}) {
    if (mayClose) frames(60);
    keys.keyDown(engine::Key::Enter);
    keys.keyUp(engine::Key::Enter);
    frames(2);
    EXPECT_EQ(part("Fullscreen")->activeInHierarchy(), !mayClose) << mayClose;
  }
}

// The arrows never focus an ad itself: not a medium rectangle, not a full-screen ad's page;
// of a full-screen ad only its close button.
TEST_F(AdsOverlayTest, TheFocusNeverLandsOnAnAd) {
  sdk->createMRec("m", ads::AdViewPosition::CenterLeft);
  sdk->showMRec("m");
  frames(2);
  ui::UiInput& keys = ui::UiInput::of(engine);
  ASSERT_TRUE(part("View0")->activeInHierarchy());
  int clicks = 0;
  sdk->events.mrec.clicked.subscribe([&](const std::string&, const ads::AdInfo&) { ++clicks; });
  for (engine::Key k : {engine::Key::Up, engine::Key::Left, engine::Key::Down}) {
    keys.keyDown(k);
    keys.keyUp(k);
    EXPECT_EQ(keys.focused(), nullptr);
  }
  keys.keyDown(engine::Key::Space);
  keys.keyUp(engine::Key::Space);
  frames(1);
  EXPECT_EQ(clicks, 0) << "Space clicked the medium rectangle";
  sdk->loadInterstitial("i");
  frames(1);
  sdk->showInterstitial("i");
  frames(1);
  auto* close = part("Fullscreen/Close")->getComponent<ui::Button>();
  for (engine::Key k : {engine::Key::Up, engine::Key::Left, engine::Key::Down, engine::Key::Right}) {
    keys.keyDown(k);
    keys.keyUp(k);
    EXPECT_EQ(keys.focused(), close);
  }
}

TEST_F(AdsOverlayTest, ConsentButtonsRecordTheAnswer) {
  sdk->showConsentDialog();
  frames(1);
  ASSERT_TRUE(part("Consent")->activeInHierarchy());
  part("Consent/Agree")->getComponent<ui::Button>()->click();
  frames(1);
  EXPECT_TRUE(sdk->hasUserConsent());
  EXPECT_FALSE(part("Consent")->activeInHierarchy());
}

}  // namespace
