// AdsManager: single instance, start-up, connectivity dialog, backdrop sizing, SDK start,
// the loading sequence, the hand-off to the main menu, focus changes and links.
#include "monetisation/ads_manager.h"

#include "game-state/screen_actions.h"

#include "monetisation/ad_math.h"
#include "monetisation/ad_objects.h"
#include "monetisation/test_ping.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/packages/ads-sdk/ad_view_layout.h"
#include "platform/packages/ads-sdk/ads_sdk.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace monetisation {

using engine::GameObject;
using engine::Routine;

AdsManager* AdsManager::Instance = nullptr;
engine::Event<std::string> AdsManager::RewardedVideoComplete;
engine::Event<std::string> AdsManager::AdImpression_FireBaseEvent;

void AdsManager::describe(engine::Describer<AdsManager>& d) {
  using Self = AdsManager;
  d.staticField("Instance", &Self::Instance)
      .staticField("RewardedVideoComplete", &Self::RewardedVideoComplete)
      .staticField("AdImpression_FireBaseEvent", &Self::AdImpression_FireBaseEvent)
      .field("isTestingAds", &Self::isTestingAds)
      .field("debugLogEnable", &Self::debugLogEnable)
      .field("ForceUseGDPRDialoge", &Self::ForceUseGDPRDialoge)
      .field("sceneLoadDelayTime", &Self::sceneLoadDelayTime)
      .field("checkInternetConnection", &Self::checkInternetConnection)
      .field("internetStatusDialoge", &Self::internetStatusDialoge)
      .field("isShowLoadingAdSplash", &Self::isShowLoadingAdSplash)
      .field("LoadingAd_Splash", &Self::LoadingAd_Splash)
      .field("isShowBanner_mRec_BG", &Self::isShowBanner_mRec_BG)
      .field("bannerBack", &Self::bannerBack)
      .field("mRecBack", &Self::mRecBack)
      .field("applovin_SDK_key", &Self::applovin_SDK_key)
      .field("applovin_AppopenAd_Id", &Self::applovin_AppopenAd_Id)
      .field("applovin_Banner_Id", &Self::applovin_Banner_Id)
      .field("applovin_mRecBanner_Id", &Self::applovin_mRecBanner_Id)
      .field("applovin_Interstitial_Id", &Self::applovin_Interstitial_Id)
      .field("applovin_RewardedVideo_Id", &Self::applovin_RewardedVideo_Id)
      .field("applovin_BannerPosition", &Self::applovin_BannerPosition)
      .field("applovin_mRecBanner_Position", &Self::applovin_mRecBanner_Position)
      .field("rateUsLink", &Self::rateUsLink)
      .field("moreAppsLink", &Self::moreAppsLink)
      .field("PrivacyPolicyURL", &Self::PrivacyPolicyURL)
      .field("minSecondsBetweenFullScreenAds", &Self::minSecondsBetweenFullScreenAds)
      .field("didBecomeUnfocused", &Self::didBecomeUnfocused)
      .field("timeAppBecameUnfocused", &Self::timeAppBecameUnfocused)
      // Operations: the no-argument form of an overloaded name comes first, so a call
      // scheduled by that name runs it.
      .operation("RecheckInternetConnection", &Self::RecheckInternetConnection)
      .operation("Logs", &Self::Logs)
      .operation("RateUs", &Self::RateUs)
      .operation("MoreApps", &Self::MoreApps)
      .operation("PrivacyPolicy", &Self::PrivacyPolicy)
      .operation("LoadNextScene", &Self::LoadNextScene)
      .operation("LoadAppOpenAd", &Self::LoadAppOpenAd)
      .operation("ShowAppOpenAd", &Self::ShowAppOpenAd)
      .operation("Initialize_Banner", &Self::Initialize_Banner)
      .operation("ShowBanner", static_cast<void (Self::*)()>(&Self::ShowBanner))
      .operation("ShowBanner", static_cast<void (Self::*)(int)>(&Self::ShowBanner))
      .operation("HideBanner", static_cast<void (Self::*)()>(&Self::HideBanner))
      .operation("HideBanner", static_cast<void (Self::*)(int)>(&Self::HideBanner))
      .operation("HideAllBanner", &Self::HideAllBanner)
      .operation("InitializeMRecAds", &Self::InitializeMRecAds)
      .operation("Show_mRecBanner", &Self::Show_mRecBanner)
      .operation("Hide_mRecBanner", &Self::Hide_mRecBanner)
      .operation("Request_Interstitial", static_cast<void (Self::*)(std::string)>(&Self::Request_Interstitial))
      .operation("ShowInterstitial", static_cast<void (Self::*)()>(&Self::ShowInterstitial))
      .operation("ShowInterstitial", static_cast<void (Self::*)(int)>(&Self::ShowInterstitial))
      .operation("RequestRewardedVideo", &Self::RequestRewardedVideo)
      .operation("ShowRewardedVideo", &Self::ShowRewardedVideo)
      .operation("DestroyAllAds", &Self::DestroyAllAds);
}
HW_REGISTER(AdsManager)

AdsManager::~AdsManager() {
  dropSdkHandlers();
  releaseInstance();
}

void AdsManager::applySettings(const AdSettings& s) {
  checkInternetConnection = s.checkInternetConnection;
  debugLogEnable = s.debugLogEnable;
  applovin_SDK_key.value = s.sdkKey;
  applovin_AppopenAd_Id = s.appOpenAdId;
  applovin_Banner_Id = s.bannerIds;
  applovin_BannerPosition = s.bannerPositions;
  applovin_mRecBanner_Id = s.mRecId;
  applovin_mRecBanner_Position = s.mRecPosition;
  applovin_Interstitial_Id = s.interstitialIds;
  applovin_RewardedVideo_Id = s.rewardedVideoId;
  rateUsLink = s.rateUsLink;
  moreAppsLink = s.moreAppsLink;
  PrivacyPolicyURL = s.privacyPolicyUrl;
  // Here and not in one scene: a manager made from the template reads ads.json too.
  TestPing::probeHost = s.probeHost;
  // Scenarios and tests place every ad they ask for, as they always have.
  minSecondsBetweenFullScreenAds = engine().headless() ? 0 : s.minSecondsBetweenFullScreenAds;
}

void AdsManager::update() {
  if (fullscreenAdShown()) lastFullScreenAt_ = engine().time().unscaledTime;
}

bool AdsManager::pacedOut() {
  // Never two at once, with or without pacing: the second would only fail to show after
  // its own splash, and count an impression it never made.
  if (fullscreenAdShown() || engine().time().unscaledTime < splashUntil_) {
    Logs("full-screen ad held back: another one is on screen");
    return true;
  }
  if (minSecondsBetweenFullScreenAds <= 0 || lastFullScreenAt_ < 0) return false;
  const double since = engine().time().unscaledTime - lastFullScreenAt_;
  if (since >= minSecondsBetweenFullScreenAds) return false;
  Logs("full-screen ad held back: " + std::to_string(static_cast<int>(since)) + " s since the last one");
  return true;
}

// ---- Single instance ---------------------------------------------------------------------

AdsManager* AdsManager::instance() {
  if (!Instance) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    // The template is ours; registering it here serves scenes opened without the start-up
    // scene. Creating the object runs awake, which fills Instance.
    registerAdsManagerTemplate(*e);
    if (GameObject* made = e->instantiate(kAdsManagerTemplate)) e->dontDestroyOnLoad(made);
  }
  return Instance;
}

void AdsManager::awake() {
  if (Instance && Instance != this) {
    // A second copy (the start-up scene opened again) never runs.
    engine().destroy(&gameObject());
    return;
  }
  Instance = this;
  engine().dontDestroyOnLoad(&gameObject());
}

void AdsManager::onDestroy() { releaseInstance(); }

void AdsManager::releaseInstance() {
  if (Instance == this) Instance = nullptr;
}

ads::Sdk* AdsManager::sdk() const { return ads::find(engine()); }

bool AdsManager::fullscreenAdShown() const {
  const ads::Sdk* s = sdk();
  return s && s->fullscreenShown();
}

void AdsManager::dropSdkHandlers() {
  for (auto& unsubscribe : sdkUnsubscribers_) unsubscribe();
  sdkUnsubscribers_.clear();
}

void AdsManager::Logs(std::string log) {
  if (debugLogEnable) engine::Log::info(log);
}

// ---- Start and connectivity -------------------------------------------------------------

void AdsManager::start() {
  if (CheckInternetStatus()) {
    Logs("internet available load ads now");
    StartInitializationProcessOfAds();
  } else {
    // Offline: wait in this scene until a re-test finds the device online.
    Logs("internet not available show dialoge to user");
    CheckForInternetNonAvailbilityDialoge(true);
  }
}

bool AdsManager::CheckInternetStatus() {
  if (!checkInternetConnection) return true;
  switch (engine().services().reachability()) {
    case engine::Reachability::NotReachable:
      Logs("Not reachable");
      return false;
    case engine::Reachability::ViaCarrier:
      Logs("Reachable via carrier");
      return true;
    case engine::Reachability::ViaLocalNetwork:
      Logs("Reachable via wifi");
      return true;
  }
  Logs("Default internet status true");
  return true;
}

void AdsManager::CheckForInternetNonAvailbilityDialoge(bool isActive) {
  setShown(internetStatusDialoge, isActive);
  ads::Sdk* s = sdk();
  if (!isActive && !(s && s->isInitialized())) {
    Logs("sdk not initialized");
    StartInitializationProcessOfAds();
  }
}

void AdsManager::StartInitializationProcessOfAds() {
  SetBannerImageSize();
  InitAds();
  if (!isInvoking("LoadNextScene")) invoke("LoadNextScene", sceneLoadDelayTime);
}

void AdsManager::RecheckInternetConnection(GameObject* connected) {
  if (!CheckInternetStatus()) return;
  ads::Sdk* s = sdk();
  if (!(s && s->isInitialized())) StartInitializationProcessOfAds();
  setIndicator(connected, engine::Color::green(), false, "CONNECTED");
  startRoutine(internetDialogeDisable(connected));
}

Routine AdsManager::internetDialogeDisable(GameObject* obj) {
  co_await engine::realSeconds(1);
  CheckForInternetNonAvailbilityDialoge(false);
  // Back to the offline look for the next time the dialog is shown.
  setIndicator(obj, engine::Color::red(), true, "NOT CONNECTED!");
}

void AdsManager::setIndicator(GameObject* connected, engine::Color color, bool offlineIconShown,
                              const char* text) {
  if (!connected) return;
  if (auto* image = connected->getComponent<ui::Image>()) image->color = color;
  if (GameObject* icon = connected->child(0)) icon->setActive(offlineIconShown);
  if (GameObject* label = connected->child(1)) {
    if (auto* t = label->getComponent<ui::Text>()) {
      t->color = color;
      t->text = text;
    }
  }
}

Routine AdsManager::CheckForInternetNonAvailbilityDialoge_WithDelay(float delay) {
  co_await engine::seconds(delay);
  CheckForInternetNonAvailbilityDialoge(!CheckInternetStatus());
  co_await engine::seconds(3);
  CheckForInternetNonAvailbilityDialoge(!CheckInternetStatus());
}

void AdsManager::setShown(GameObject* object, bool shown) {
  if (object) object->setActive(shown);
}

// ---- Backdrops ------------------------------------------------------------------------------

float AdsManager::GetBannerSize(float size) { return dpToPixels(size, engine().services().screenDpi()); }

void AdsManager::SetBannerImageSize() {
  if (!isShowBanner_mRec_BG) return;
  // Each backdrop takes the size and place of the view the network draws over it (canvas
  // units, like the views), so none sticks out beside its ad or hides under it.
  auto fit = [](GameObject* back, ads::AdFormat format, ads::ScreenPosition position) {
    auto* rect = back ? back->getComponent<ui::RectTransform>() : nullptr;
    if (!rect) return;
    rect->anchorMin = rect->anchorMax = rect->pivot = ads::anchorOf(position);
    rect->anchoredPosition = {};
    rect->sizeDelta = ads::viewSize(format);
  };
  if (!applovin_BannerPosition.empty()) fit(bannerBack, ads::AdFormat::Banner, applovin_BannerPosition[0]);
  fit(mRecBack, ads::AdFormat::MRec, applovin_mRecBanner_Position);
}

// ---- SDK start and the loading sequence ------------------------------------------------------

void AdsManager::InitAds() {
  Logs("InitApplovin At Adsmanager");
  ads::Sdk* s = sdk();
  if (!s) return;
  // One handler for the whole run: a second start-up (the retry pressed twice) must not
  // create the banners and load every format a second time.
  if (!sdkStartHandled_) {
    sdkStartHandled_ = true;
    auto token = s->events.initialized.subscribe(
        [this](const ads::SdkConfiguration& configuration) { onSdkStarted(configuration); });
    sdkUnsubscribers_.push_back([s, token] { s->events.initialized.unsubscribe(token); });
  }
  s->setSdkKey(applovin_SDK_key.value);
  s->initializeSdk();
}

void AdsManager::onSdkStarted(const ads::SdkConfiguration& configuration) {
  ads::Sdk* s = sdk();
  if (!s || loadingSequenceStarted_) return;  // the SDK reports a repeated start once more
  loadingSequenceStarted_ = true;
  if (isTestingAds) s->showMediationDebugger();
  if (configuration.consentRules == ads::ConsentRules::Apply || ForceUseGDPRDialoge) {
    if (s->hasUserConsent())
      s->setHasUserConsent(true);
    else
      s->showConsentDialog();
  } else {
    s->setHasUserConsent(true);
  }
  LoadAppOpenAd();
  startRoutine(initallAds());
}

// Real-time waits: the sequence goes on while the game is paused.
Routine AdsManager::initallAds() {
  co_await engine::realSeconds(2);
  Initialize_Banner();
  co_await engine::realSeconds(1);
  InitializeMRecAds();
  co_await engine::realSeconds(1);
  startRoutine(Request_Interstitial());
  co_await engine::realSeconds(2);
  // The welcome ad belongs to the start-up screen; a run that opens straight into a level
  // (or any later screen) must not cover the driving with it.
  if (const engine::Scene* scene = engine().activeScene(); scene && scene->buildIndex() == 0) ShowAppOpenAd();
  co_await engine::realSeconds(2);
  RequestRewardedVideo();
}

void AdsManager::LoadNextScene() {
  engine::Scene* scene = engine().activeScene();
  // The engine logs a scene missing from the build list and stays where it is.
  if (scene && scene->buildIndex() == 0) engine().loadScene(1);
}

// ---- Focus ------------------------------------------------------------------------------------

void AdsManager::onApplicationFocus(bool focused) {
  Logs(std::string("application focus status : ") + (focused ? "True" : "False"));
  if (!focused) {
    // Our own full-screen ad holds the focus while it is up: that is not time away.
    focusLostToOwnAd_ = fullscreenAdShown();
    if (focusLostToOwnAd_) return;
    didBecomeUnfocused = true;
    timeAppBecameUnfocused = engine().services().now();
  } else {
    if (focusLostToOwnAd_) {
      focusLostToOwnAd_ = false;
    } else if (didBecomeUnfocused) {
      // The whole time away counts, minutes included.
      const long long span = wholeSecondsBetween(timeAppBecameUnfocused, engine().services().now());
      Logs("span : " + std::to_string(span));
      if (span > 30) ShowAppOpenAd();
    }
    startRoutine(CheckForInternetNonAvailbilityDialoge_WithDelay(1));
  }
}

// ---- Links ----------------------------------------------------------------------------------------

// Through the screens' link opener: store links as web pages, a failure said on screen.
void AdsManager::RateUs() { gamestate::openLink(engine(), rateUsLink); }
void AdsManager::MoreApps() { gamestate::openLink(engine(), moreAppsLink); }
void AdsManager::PrivacyPolicy() { gamestate::openLink(engine(), PrivacyPolicyURL); }

}  // namespace monetisation
