// Banners and the medium rectangle: creation, loading, refresh, show and hide, destroy, and
// what the overlay shows for them.
#include "ads_fixture.h"

namespace adstest {
namespace {

using ads::AdFormat;

// Follows banners and medium rectangles through creation, loading, refresh, hiding and
// destruction, comparing the event list with the overlay snapshot. Creating a view starts its
// load, and the overlay lists it only while it is shown, whether or not it has an ad yet. The last
// tests cover the SDK's record of requests and the conversion of enum values to names and back.
TEST_F(AdsTest, ABannerLoadsOnCreationAndIsDrawnOnlyWhileShown) {
  start();
  sdk.createBanner("b0", ads::BannerPosition::TopCenter);
  sdk.setBannerBackgroundColor("b0", engine::Color::clear());
  sdk.setBannerExtraParameter("b0", "adaptive_banner", "true");
  sdk.showBanner("b0");  // before it has loaded: only its background
  auto o = sdk.overlay();
  ASSERT_EQ(o.views.size(), 1u);
  EXPECT_FALSE(o.views[0].hasAd);
  EXPECT_EQ(o.views[0].position, ads::ScreenPosition::TopCenter);
  at(sdk.now() + 1);
  EXPECT_EQ(heard, std::vector<std::string>{"banner:loaded:b0"});
  EXPECT_TRUE(sdk.overlay().views[0].hasAd);
  sdk.hideBanner("b0");
  EXPECT_TRUE(sdk.overlay().views.empty());
}

TEST_F(AdsTest, ViewsRefreshOnTheirTimerAndRetryAfterAFailure) {
  start();
  sdk.failNextLoads(AdFormat::MRec, 1);
  sdk.createMRec("m", ads::AdViewPosition::CenterLeft);
  at(sdk.now() + 1);
  EXPECT_EQ(heard, std::vector<std::string>{"mrec:loadFailed:m:NoFill"});
  // Reaching the refresh time only starts a load, which takes another second. The answer therefore
  // needs the second pump below.
  at(sdk.now() + 30);  // the retry starts
  at(sdk.now() + 1);
  EXPECT_EQ(heard.back(), "mrec:loaded:m");
  sdk.showMRec("m");
  const int creative = sdk.overlay().views[0].creative;
  at(sdk.now() + 30);
  at(sdk.now() + 1);
  // Compared with the earlier value, so the test does not depend on which creative comes first.
  EXPECT_EQ(sdk.overlay().views[0].creative, creative + 1);
}

TEST_F(AdsTest, BannersKeepTheirOwnPositionsInCreationOrder) {
  start();
  sdk.createBanner("b0", ads::BannerPosition::TopCenter);
  sdk.createBanner("b1", ads::BannerPosition::BottomCenter);
  // Shown in the opposite order to creation, so the list below cannot be following the order of
  // the show calls.
  sdk.showBanner("b1");
  sdk.showBanner("b0");
  const auto o = sdk.overlay();
  ASSERT_EQ(o.views.size(), 2u);
  EXPECT_EQ(o.views[0].adUnitId, "b0");
  EXPECT_EQ(o.views[0].position, ads::ScreenPosition::TopCenter);
  EXPECT_EQ(o.views[1].adUnitId, "b1");
  EXPECT_EQ(o.views[1].position, ads::ScreenPosition::BottomCenter);
}

TEST_F(AdsTest, DestroyedViewsAreGoneUntilCreatedAgain) {
  start();
  sdk.createBanner("b", ads::BannerPosition::BottomCenter);
  at(sdk.now() + 1);
  sdk.showBanner("b");
  sdk.destroyBanner("b");
  EXPECT_TRUE(sdk.overlay().views.empty());
  sdk.showBanner("b");  // not created: nothing
  EXPECT_TRUE(sdk.overlay().views.empty());
  // Two refresh periods of 30 s; a timer left behind by the destroyed view would add a second
  // loaded line.
  at(sdk.now() + 60);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "banner:loaded:b"), 1);  // no refresh either
}

TEST_F(AdsTest, AHeldFormatFillsViewsAtOnceAndDroppingEmptiesThem) {
  start();
  // With a hundred failures scripted, a real load cannot be what fills the view. It has its ad
  // without any pump.
  sdk.failNextLoads(AdFormat::Banner, 100);  // the network itself has nothing
  sdk.setHeld(AdFormat::Banner, true);
  sdk.createBanner("b", ads::BannerPosition::BottomCenter);
  sdk.showBanner("b");
  EXPECT_TRUE(sdk.overlay().views[0].hasAd);
  sdk.setHeld(AdFormat::Banner, false);
  EXPECT_FALSE(sdk.overlay().views[0].hasAd);
}

TEST_F(AdsTest, RequestsAreRecordedInOrder) {
  start();
  // Drops what start itself recorded.
  sdk.clearRequests();
  sdk.createBanner("b", ads::BannerPosition::TopLeft);
  sdk.setBannerExtraParameter("b", "adaptive_banner", "true");
  // This ad was never loaded, yet the request is recorded: the log holds what was asked for, not
  // what succeeded.
  sdk.showRewardedAd("r", "giftbox");
  std::vector<std::string> seen;
  for (const auto& r : sdk.requests()) seen.push_back(r.call + " " + r.adUnitId + " " + r.detail);
  EXPECT_EQ(seen, (std::vector<std::string>{"create b TopLeft", "extra b adaptive_banner=true",
                                            "show r giftbox"}));
}

TEST(AdsNames, PositionsAndFormatsReadBackTheirNames) {
  // Relies on the positions being numbered without gaps from 0 to BottomRight; one added after it
  // would go untested.
  for (int i = 0; i <= static_cast<int>(ads::ScreenPosition::BottomRight); ++i) {
    const auto p = static_cast<ads::ScreenPosition>(i);
    EXPECT_EQ(ads::parseScreenPosition(ads::toString(p)), p);
  }
  for (int i = 0; i < ads::kAdFormatCount; ++i) {
    const auto f = static_cast<ads::AdFormat>(i);
    EXPECT_EQ(ads::parseAdFormat(ads::toString(f)), f);
  }
  // An unknown name gives an empty result rather than a default value.
  EXPECT_FALSE(ads::parseScreenPosition("Middle"));
  EXPECT_FALSE(ads::parseAdFormat("video"));
}

}  // namespace
}  // namespace adstest
