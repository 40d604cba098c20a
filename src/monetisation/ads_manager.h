// AdsManager: the one long-lived ad manager. At start-up it tests connectivity (showing the
// no-internet dialog while offline), starts the ad-mediation SDK, sizes the ad backdrops,
// loads the ad formats in a fixed real-time sequence and moves on to the main menu. Every
// screen reaches it through AdsManager::instance() for banners, the medium rectangle,
// interstitials, rewarded videos, the app-open ad and the store and privacy links.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "monetisation/ad_settings.h"
#include "monetisation/field_traits.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/packages/ads-sdk/ad_types.h"

namespace ads {
class Sdk;
}

namespace monetisation {

class AdsManager : public engine::Component {
  HW_COMPONENT(AdsManager)
 public:
  AdsManager() = default;
  ~AdsManager() override;

  // The single instance; made from the object template "Adsmanager" when there is none.
  static AdsManager* instance();

  // Raised when a rewarded video grants its reward, with the ad's placement name.
  static engine::Event<std::string> RewardedVideoComplete;
  // Raised after each request to show an ad, with the ad type ("Banner", "MRect", ...).
  static engine::Event<std::string> AdImpression_FireBaseEvent;

  // ---- Fields, in their scene order -------------------------------------------------
  bool isTestingAds = false;         // open the mediation debugger once the SDK has started
  bool debugLogEnable = false;       // gate of every log line of the ad layer
  bool ForceUseGDPRDialoge = false;  // consent step as if the consent rules applied
  float sceneLoadDelayTime = 14;     // s of scaled time from ad initialisation to the main menu
  bool checkInternetConnection = false;  // off: the device counts as online
  engine::GameObject* internetStatusDialoge = nullptr;
  bool isShowLoadingAdSplash = true;  // interstitials are preceded by the loading splash
  engine::GameObject* LoadingAd_Splash = nullptr;
  bool isShowBanner_mRec_BG = true;   // size and follow the two backdrops
  engine::GameObject* bannerBack = nullptr;  // carries a RectTransform
  engine::GameObject* mRecBack = nullptr;    // carries a RectTransform
  SecretString applovin_SDK_key{kDefaultSdkKey};
  std::string applovin_AppopenAd_Id;
  std::vector<std::string> applovin_Banner_Id;  // entry 0 is the main banner
  std::string applovin_mRecBanner_Id;
  std::vector<std::string> applovin_Interstitial_Id;  // entry 0 is the main interstitial
  std::string applovin_RewardedVideo_Id;
  std::vector<ads::BannerPosition> applovin_BannerPosition;  // one per banner id
  ads::AdViewPosition applovin_mRecBanner_Position = ads::AdViewPosition::CenterLeft;
  std::string rateUsLink;
  std::string moreAppsLink;
  std::string PrivacyPolicyURL = kDefaultPrivacyPolicyUrl;
  // Pacing of the interstitials and app-open ads placed by the game: s of real time from the
  // last full-screen ad on screen to the next; 0 places them whenever asked (headless runs).
  float minSecondsBetweenFullScreenAds = 0;

  // ---- Start-up and connectivity ----------------------------------------------------
  bool CheckInternetStatus();
  // Retry button of the no-internet dialog; `connected` is its status indicator.
  void RecheckInternetConnection(engine::GameObject* connected);
  void Logs(std::string log);
  void RateUs();
  void MoreApps();
  void PrivacyPolicy();

  // ---- App-open ad ------------------------------------------------------------------
  void LoadAppOpenAd();
  void ShowAppOpenAd();

  // ---- Banners and the medium rectangle ------------------------------------------------
  void Initialize_Banner();
  void ShowBanner();
  void ShowBanner(int index);
  void HideBanner();
  void HideBanner(int index);
  void HideAllBanner();
  void InitializeMRecAds();
  void Show_mRecBanner();
  void Hide_mRecBanner();

  // ---- Interstitials ----------------------------------------------------------------------
  engine::Routine Request_Interstitial();  // loads each id, one per real second
  void Request_Interstitial(std::string adUnit);
  void ShowInterstitial();
  void ShowInterstitial(int index);

  // ---- Rewarded video -------------------------------------------------------------------
  void RequestRewardedVideo();
  bool CheckRewardedVideoIsAvailable();
  void ShowRewardedVideo(std::string placement);

  void DestroyAllAds();

  // One of our full-screen ads is on screen; the focus it takes is not the player leaving.
  bool fullscreenAdShown() const;

  // Pixel size of a density-independent size on this screen.
  float GetBannerSize(float size);

  // Engine hooks.
  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationFocus(bool focused) override;
  void update() override;  // notes when a full-screen ad was last on screen

  // Copies the build settings into the fields they fill.
  void applySettings(const AdSettings& settings);

 private:
  void StartInitializationProcessOfAds();
  void CheckForInternetNonAvailbilityDialoge(bool isActive);
  engine::Routine CheckForInternetNonAvailbilityDialoge_WithDelay(float delay);
  void SetBannerImageSize();
  void InitAds();
  engine::Routine initallAds();
  void LoadNextScene();
  engine::Routine internetDialogeDisable(engine::GameObject* obj);
  engine::Routine showInterStatial(std::string id);
  void OnAppOpenDismissedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void onSdkStarted(const ads::SdkConfiguration& configuration);

  void showBannerAt(std::size_t index);
  void showInterstitialAt(std::size_t index);
  void setShown(engine::GameObject* object, bool shown);
  void setIndicator(engine::GameObject* connected, engine::Color color, bool offlineIconShown,
                    const char* text);
  ads::Sdk* sdk() const;
  void dropSdkHandlers();
  void releaseInstance();

  static AdsManager* Instance;

  // Whether a full-screen ad placed now would stack on one that is up or behind its splash,
  // or come too soon after the last one (logged).
  bool pacedOut();

  bool sdkStartHandled_ = false;        // the SDK-started handler is registered (once a run)
  bool loadingSequenceStarted_ = false;  // consent, app-open load and loading sequence ran
  bool didBecomeUnfocused = false;
  double lastFullScreenAt_ = -1;  // s of real time a full-screen ad was last up; -1: none yet
  double splashUntil_ = -1;       // s of real time the loading splash of a placed ad ends
  bool focusLostToOwnAd_ = false;  // the loss now running is our own full-screen ad's
  std::chrono::system_clock::time_point timeAppBecameUnfocused{};
  // Registrations this manager added to the SDK's events, removed when it goes away.
  std::vector<std::function<void()>> sdkUnsubscribers_;
};

}  // namespace monetisation

template <>
struct engine::FieldTraits<monetisation::AdsManager*> : monetisation::InstancePointerTraits<monetisation::AdsManager> {
  static std::string name() { return "AdsManager"; }
};
