/*
 * Gives each button a parameterless or index-taking method that passes straight on to the ad
 * manager, and writes granted rewards to the log. The manager is looked up again on every press,
 * so nothing here holds a pointer to it. Rewards arrive separately, through a static event
 * subscribed to only while the component is enabled.
 */
#include "monetisation/test_ads.h"

#include "monetisation/ads_manager.h"
#include "platform/engine/log.h"

namespace monetisation {

void TestAds::describe(engine::Describer<TestAds>& d) {
  // The casts choose between overloads, so both forms of a name are registered, told apart by
  // their parameters.
  d.operation("showbanner", static_cast<void (TestAds::*)()>(&TestAds::showbanner))
      .operation("showbanner", static_cast<void (TestAds::*)(int)>(&TestAds::showbanner))
      .operation("hidebanner", &TestAds::hidebanner)
      .operation("showmRecbanner", &TestAds::showmRecbanner)
      .operation("hidemRecbanner", &TestAds::hidemRecbanner)
      .operation("showInterstitial", static_cast<void (TestAds::*)()>(&TestAds::showInterstitial))
      .operation("showInterstitial",
                 static_cast<void (TestAds::*)(int)>(&TestAds::showInterstitial))
      .operation("showrewardedVideo", &TestAds::showrewardedVideo)
      .operation("showrewardedVideoWithparameter", &TestAds::showrewardedVideoWithparameter);
}
HW_REGISTER(TestAds)

namespace {
// Runs fn on the current ad manager; with no manager the press does nothing.
template <class Fn>
void withAds(Fn fn) {
  if (AdsManager* ads = AdsManager::instance()) fn(*ads);
}
}  // namespace

// The handler captures this, so the subscription must not outlive the object, even if onDisable
// never ran.
TestAds::~TestAds() { unsubscribe(); }

void TestAds::showbanner() { withAds([](AdsManager& a) { a.ShowBanner(); }); }
void TestAds::showbanner(int index) { withAds([index](AdsManager& a) { a.ShowBanner(index); }); }
void TestAds::hidebanner() { withAds([](AdsManager& a) { a.HideAllBanner(); }); }
void TestAds::showmRecbanner() { withAds([](AdsManager& a) { a.Show_mRecBanner(); }); }
void TestAds::hidemRecbanner() { withAds([](AdsManager& a) { a.Hide_mRecBanner(); }); }
void TestAds::showInterstitial() { withAds([](AdsManager& a) { a.ShowInterstitial(); }); }
void TestAds::showInterstitial(int index) { withAds([index](AdsManager& a) { a.ShowInterstitial(index); }); }
void TestAds::showrewardedVideo() { withAds([](AdsManager& a) { a.ShowRewardedVideo(""); }); }
void TestAds::showrewardedVideoWithparameter() {
  // A fixed, non-empty placement, to tell this request from the plain one in the reward log.
  withAds([](AdsManager& a) { a.ShowRewardedVideo("giftbox"); });
}

void TestAds::onEnable() {
  // A non-zero token means already subscribed; a second handler would log each reward twice.
  if (rewardToken_ != 0) return;
  rewardToken_ =
      AdsManager::RewardedVideoComplete.subscribe([this](std::string placement) { rewardedVideoGrant(placement); });
}

void TestAds::onDisable() { unsubscribe(); }

void TestAds::unsubscribe() {
  // Resetting the token to 0 lets onDisable and the destructor both call this, and lets a later
  // enable subscribe again.
  if (rewardToken_ == 0) return;
  AdsManager::RewardedVideoComplete.unsubscribe(rewardToken_);
  rewardToken_ = 0;
}

void TestAds::rewardedVideoGrant(std::string placement) {
  engine::Log::info("Reward granted with parameter : " + placement);
}

}  // namespace monetisation
