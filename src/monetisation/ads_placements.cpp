// AdsManager's ad operations: thin synchronous requests to the ad-mediation SDK, each show
// request followed by its impression event. Reloads after a close or failure are the SDK
// event handler's (ApplovinCustomEvents).
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace monetisation {

using engine::Routine;

constexpr float kSplashSeconds = 1;  // the loading splash before an interstitial, real time

// ---- App-open ad ---------------------------------------------------------------------------

void AdsManager::LoadAppOpenAd() {
  ads::Sdk* s = sdk();
  if (!s) return;
  // Each call adds one more close handler.
  auto token = s->events.appOpen.hidden.subscribe(
      [this](const std::string& id, const ads::AdInfo& info) { OnAppOpenDismissedEvent(id, info); });
  // The close handler captures this, so it has to come off before the manager is gone; the
  // destructor runs this list through dropSdkHandlers.
  sdkUnsubscribers_.push_back([s, token] { s->events.appOpen.hidden.unsubscribe(token); });
  s->loadAppOpenAd(applovin_AppopenAd_Id);
}

// Called by the loading sequence and by onApplicationFocus after more than 30 s away. Readiness is
// tested before pacing: a call with nothing loaded asks for a load and ends there, while one held
// back by pacedOut shows nothing and leaves the banners alone.
void AdsManager::ShowAppOpenAd() {
  ads::Sdk* s = sdk();
  if (!s || !s->isAppOpenAdReady(applovin_AppopenAd_Id)) {
    Logs("app open ad not  ready yet");
    if (s) s->loadAppOpenAd(applovin_AppopenAd_Id);
    return;
  }
  if (pacedOut()) return;
  Logs("show app open ad");
  // Hidden only once both tests have passed. OnAppOpenDismissedEvent brings a banner back when the
  // ad closes, so hiding earlier would leave a refused request with no banner and no close event
  // to restore it.
  HideAllBanner();
  // update() moves this time on while the ad is up, so the gap runs from the last frame it was
  // seen. With a minimum of 60, an ad asked for at 100 and last seen at 130 holds back the next
  // until 190.
  lastFullScreenAt_ = engine().time().unscaledTime;
  s->showAppOpenAd(applovin_AppopenAd_Id);
  AdImpression_FireBaseEvent.raise("AppOpen");
}

void AdsManager::OnAppOpenDismissedEvent(const std::string&, const ads::AdInfo&) {
  ShowBanner();
  // Asks the SDK directly; going through LoadAppOpenAd would subscribe another close handler at
  // every close.
  if (ads::Sdk* s = sdk()) s->loadAppOpenAd(applovin_AppopenAd_Id);
}

// ---- Banners ---------------------------------------------------------------------------------

void AdsManager::Initialize_Banner() {
  Logs("Initialize Applovin Banner At Adsmanager");
  ads::Sdk* s = sdk();
  if (!s) return;
  for (std::size_t i = 0; i < applovin_Banner_Id.size(); ++i) {
    const std::string& id = applovin_Banner_Id[i];
    // A position list shorter than the id list is allowed: with three ids and one position,
    // entries 1 and 2 go to BottomCenter.
    const auto position = i < applovin_BannerPosition.size() ? applovin_BannerPosition[i]
                                                              : ads::BannerPosition::BottomCenter;
    s->createBanner(id, position);
    s->setBannerExtraParameter(id, "adaptive_banner", "true");
    s->setBannerBackgroundColor(id, engine::Color::clear());
  }
}

// The index must already be in range, as the list is read without a check. ShowBanner() ensures it
// with its empty test and ShowBanner(int) with its bounds test.
void AdsManager::showBannerAt(std::size_t index) {
  Logs("Show Applovin Banner At Adsmanager");
  if (ads::Sdk* s = sdk()) s->showBanner(applovin_Banner_Id[index]);
  AdImpression_FireBaseEvent.raise("Banner");
  if (isShowBanner_mRec_BG) setShown(bannerBack, true);
}

void AdsManager::ShowBanner() {
  if (!applovin_Banner_Id.empty()) showBannerAt(0);
}

void AdsManager::ShowBanner(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= applovin_Banner_Id.size()) {
    Logs("Index Out of bounds");
    return;
  }
  showBannerAt(static_cast<std::size_t>(index));
}

void AdsManager::HideBanner() {
  Logs("Hide Applovin Banner At Adsmanager");
  ads::Sdk* s = sdk();
  if (s && !applovin_Banner_Id.empty()) s->hideBanner(applovin_Banner_Id[0]);
  if (isShowBanner_mRec_BG) setShown(bannerBack, false);
}

void AdsManager::HideBanner(int index) {
  // Checked like ShowBanner(index): a bad index must not reach past the list.
  if (index < 0 || static_cast<std::size_t>(index) >= applovin_Banner_Id.size()) {
    Logs("Index Out of bounds");
    return;
  }
  Logs("Hide Applovin Banner At Adsmanager");
  if (ads::Sdk* s = sdk()) s->hideBanner(applovin_Banner_Id[static_cast<std::size_t>(index)]);
  if (isShowBanner_mRec_BG) setShown(bannerBack, false);
}

void AdsManager::HideAllBanner() {
  Logs("Hide Applovin Banner At Adsmanager");
  if (ads::Sdk* s = sdk())
    for (const auto& id : applovin_Banner_Id) s->hideBanner(id);
  if (isShowBanner_mRec_BG) setShown(bannerBack, false);
}

// ---- Medium rectangle ------------------------------------------------------------------------

void AdsManager::InitializeMRecAds() {
  Logs("Initialize Applovin mRecBanner At Adsmanager");
  if (ads::Sdk* s = sdk()) s->createMRec(applovin_mRecBanner_Id, applovin_mRecBanner_Position);
}

void AdsManager::Show_mRecBanner() {
  Logs("Show Applovin mRecBanner At Adsmanager");
  if (ads::Sdk* s = sdk()) s->showMRec(applovin_mRecBanner_Id);
  AdImpression_FireBaseEvent.raise("MRect");
  if (isShowBanner_mRec_BG) setShown(mRecBack, true);
}

void AdsManager::Hide_mRecBanner() {
  Logs("Hide Applovin mRecBanner At Adsmanager");
  if (ads::Sdk* s = sdk()) s->hideMRec(applovin_mRecBanner_Id);
  if (isShowBanner_mRec_BG) setShown(mRecBack, false);
}

// ---- Interstitials ------------------------------------------------------------------------------

Routine AdsManager::Request_Interstitial() {
  Logs("Request Applovin Interstitial At Adsmanager");
  // A copy, because the loop is suspended at each wait while its iterator and id point into the
  // list; a change to the field meanwhile, as by applySettings, could leave them dangling.
  const std::vector<std::string> ids = applovin_Interstitial_Id;  // the list as it is now
  for (const std::string& id : ids) {
    // The wait comes before each load, so two ids load about 1 s and 2 s after the start.
    // initallAds starts this as a routine of its own and does not wait for it to end.
    co_await engine::realSeconds(1);
    Logs("loading Applovin Interstitial id : " + id);
    if (ads::Sdk* s = sdk()) s->loadInterstitial(id);
  }
}

void AdsManager::Request_Interstitial(std::string adUnit) {
  Logs("Request Applovin Interstitial At Adsmanager ");
  if (ads::Sdk* s = sdk()) s->loadInterstitial(adUnit);
}

void AdsManager::ShowInterstitial() {
  Logs("ShowAppLovin Interstitial At Adsmanager");
  ads::Sdk* s = sdk();
  if (applovin_Interstitial_Id.empty() || !s || !s->isInterstitialReady(applovin_Interstitial_Id[0])) {
    Logs("ShowAppLovin Interstitial is Not ready");
    return;
  }
  Logs("ShowAppLovin Interstitial is ready");
  showInterstitialAt(0);
}

void AdsManager::ShowInterstitial(int index) {
  Logs("ShowAppLovin Interstitial At Adsmanager");
  if (index < 0 || static_cast<std::size_t>(index) >= applovin_Interstitial_Id.size()) {
    Logs("Index Out Of Bounds");
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  ads::Sdk* s = sdk();
  if (!s || !s->isInterstitialReady(applovin_Interstitial_Id[i])) {
    Logs("Applovin Interstitial is not ready yet");
    return;
  }
  Logs("Applovin Interstitial is ready");
  showInterstitialAt(i);
}

void AdsManager::showInterstitialAt(std::size_t index) {
  // Has to come before the stamp below: pacedOut measures from lastFullScreenAt_, which would
  // otherwise be the present moment and hold back each request when pacing is on.
  if (pacedOut()) return;
  lastFullScreenAt_ = engine().time().unscaledTime;  // the splash second counts as shown
  const std::string& id = applovin_Interstitial_Id[index];
  if (isShowLoadingAdSplash) {
    // During the splash the interstitial has not yet been handed to the SDK, so pacedOut needs
    // this end time to refuse a second request. A splash begun at 50 blocks others until 51, even
    // with a minimum gap of 0.
    splashUntil_ = lastFullScreenAt_ + kSplashSeconds;
    setShown(LoadingAd_Splash, true);
    // id refers into the list, but the routine takes its string by value, so its copy lasts
    // through the wait.
    startRoutine(showInterStatial(id));
  } else if (ads::Sdk* s = sdk()) {
    s->showInterstitial(id);
  }
  // Raised at the request, before the ad is on screen.
  AdImpression_FireBaseEvent.raise("Interstitial");
}

// One real second of splash, also while the game is paused.
Routine AdsManager::showInterStatial(std::string id) {
  co_await engine::realSeconds(kSplashSeconds);
  setShown(LoadingAd_Splash, false);
  if (ads::Sdk* s = sdk()) s->showInterstitial(id);
}

// ---- Rewarded video ---------------------------------------------------------------------------------

void AdsManager::RequestRewardedVideo() {
  Logs("InitApplovin RewardedVideo At Adsmanager");
  if (ads::Sdk* s = sdk()) s->loadRewardedAd(applovin_RewardedVideo_Id);
}

bool AdsManager::CheckRewardedVideoIsAvailable() {
  Logs("Check_ApplovinRewardedVideo At Adsmanager");
  ads::Sdk* s = sdk();
  return s && s->isRewardedAdReady(applovin_RewardedVideo_Id);
}

// Does not ask pacedOut, unlike the interstitial and app-open requests. A video that is not ready
// ends the call with no impression raised; callers can ask CheckRewardedVideoIsAvailable first.
void AdsManager::ShowRewardedVideo(std::string placement) {
  Logs("ShowAppLovin Rewarded Video At Adsmanager");
  ads::Sdk* s = sdk();
  if (!s || !s->isRewardedAdReady(applovin_RewardedVideo_Id)) return;
  s->showRewardedAd(applovin_RewardedVideo_Id, placement);
  AdImpression_FireBaseEvent.raise("RewardedVideo");
}

// ---- Other ----------------------------------------------------------------------------------------------

void AdsManager::DestroyAllAds() {
  Logs("Destroy All Ads");
  // Covers the banner and medium-rectangle views only; interstitial, rewarded and app-open ads are
  // left as they are.
  if (ads::Sdk* s = sdk()) {
    for (const auto& id : applovin_Banner_Id) s->destroyBanner(id);
    s->destroyMRec(applovin_mRecBanner_Id);
  }
  if (isShowBanner_mRec_BG) {
    setShown(mRecBack, false);
    setShown(bannerBack, false);
  }
}

}  // namespace monetisation
