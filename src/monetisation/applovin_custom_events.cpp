/*
 * Listens to the SDK's banner, medium-rectangle, interstitial and rewarded events and asks for new
 * interstitials and rewarded videos when one is used up or fails. onEnable subscribes the handlers
 * and keeps a way to remove each, which unregister runs on disable or destruction. An ad that
 * closes or fails to display is reloaded at once through AdsManager. A failed load raises that
 * format's counter, from which retryDelaySeconds gives the wait before the next try, and a
 * successful load clears it. An earned reward is passed on through
 * AdsManager::RewardedVideoComplete.
 */
#include "monetisation/applovin_custom_events.h"

#include "monetisation/ad_math.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace monetisation {

using engine::Routine;

// A call scheduled with invoke() is found by its registered name, so the operation's string has to
// match the one OnRewardedAdLoadFailedEvent uses.
void ApplovinCustomEvents::describe(engine::Describer<ApplovinCustomEvents>& d) {
  d.field("interstitialRetryAttempt", &ApplovinCustomEvents::interstitialRetryAttempt)
      .field("rewardedRetryAttempt", &ApplovinCustomEvents::rewardedRetryAttempt)
      .operation("requestRewardedVideo", &ApplovinCustomEvents::requestRewardedVideo);
}
HW_REGISTER(ApplovinCustomEvents)

namespace {

// Subscribes a member handler to an SDK event and returns how to take it off again.
template <class Event, class Handler>
std::function<void()> hook(Event& event, ApplovinCustomEvents* self, Handler handler) {
  // The generic lambda takes whatever arguments the event carries, so one template serves handlers
  // with two and with three parameters. It holds a raw self pointer, so the subscription must end
  // before the component does.
  auto token = event.subscribe([self, handler](const auto&... args) { (self->*handler)(args...); });
  // The event is held by reference, so it has to outlive the returned function; the token is
  // copied.
  return [&event, token] { event.unsubscribe(token); };
}

}  // namespace

ApplovinCustomEvents::~ApplovinCustomEvents() { unregister(); }

void ApplovinCustomEvents::onEnable() {
  ads::Sdk* sdk = ads::find(engine());
  // A filled list means the handlers are already on; hooking them again would run each twice per
  // event, doubling reloads and retry counts. With no SDK found nothing is hooked, and the next
  // onEnable tries again.
  if (!sdk || !unsubscribers_.empty()) return;
  auto& e = sdk->events;
  unsubscribers_ = {
      hook(e.banner.loaded, this, &ApplovinCustomEvents::On_Banner_AdLoadedEvent),
      hook(e.banner.loadFailed, this, &ApplovinCustomEvents::On_Banner_AdLoadedFailedEvent),
      hook(e.mrec.loaded, this, &ApplovinCustomEvents::On_mRecBanner_AdLoadedEvent),
      hook(e.mrec.loadFailed, this, &ApplovinCustomEvents::On_mRecBanner_AdLoadedFailedEvent),
      hook(e.interstitial.loaded, this, &ApplovinCustomEvents::OnInterstitialLoadedEvent),
      hook(e.interstitial.loadFailed, this, &ApplovinCustomEvents::OnInterstitialLoadFailedEvent),
      hook(e.interstitial.displayed, this, &ApplovinCustomEvents::OnInterstitialDisplayedEvent),
      hook(e.interstitial.clicked, this, &ApplovinCustomEvents::OnInterstitialClickedEvent),
      hook(e.interstitial.hidden, this, &ApplovinCustomEvents::OnInterstitialHiddenEvent),
      hook(e.interstitial.displayFailed, this,
           &ApplovinCustomEvents::OnInterstitialAdFailedToDisplayEvent),
      hook(e.rewarded.loaded, this, &ApplovinCustomEvents::OnRewardedAdLoadedEvent),
      hook(e.rewarded.loadFailed, this, &ApplovinCustomEvents::OnRewardedAdLoadFailedEvent),
      hook(e.rewarded.displayed, this, &ApplovinCustomEvents::OnRewardedAdDisplayedEvent),
      hook(e.rewarded.clicked, this, &ApplovinCustomEvents::OnRewardedAdClickedEvent),
      hook(e.rewarded.revenuePaid, this, &ApplovinCustomEvents::OnRewardedAdRevenuePaidEvent),
      hook(e.rewarded.hidden, this, &ApplovinCustomEvents::OnRewardedAdHiddenEvent),
      hook(e.rewarded.displayFailed, this, &ApplovinCustomEvents::OnRewardedAdFailedToDisplayEvent),
      hook(e.rewarded.receivedReward, this, &ApplovinCustomEvents::OnRewardedAdReceivedRewardEvent),
  };
}

void ApplovinCustomEvents::onDisable() { unregister(); }

void ApplovinCustomEvents::unregister() {
  for (auto& unsubscribe : unsubscribers_) unsubscribe();
  unsubscribers_.clear();
}

void ApplovinCustomEvents::log(const std::string& line) {
  // instance() makes the manager from its template if there is none, and gives null when no engine
  // is current. Logs applies debugLogEnable, so the handlers here need not test it.
  if (AdsManager* ads = AdsManager::instance()) ads->Logs(line);
}

// ---- Banners and medium rectangle: logged only; the SDK refreshes them itself ------------------

void ApplovinCustomEvents::On_Banner_AdLoadedEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Banner Loaded : " + adUnitId);
}
void ApplovinCustomEvents::On_Banner_AdLoadedFailedEvent(const std::string&, const ads::ErrorInfo& errorInfo) {
  log("Applovin Banner Loaded Failed : " + errorInfo.message);
}
void ApplovinCustomEvents::On_mRecBanner_AdLoadedEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Banner Loaded : " + adUnitId);
}
void ApplovinCustomEvents::On_mRecBanner_AdLoadedFailedEvent(const std::string&,
                                                             const ads::ErrorInfo& errorInfo) {
  log("Applovin Banner Loaded Failed : " + errorInfo.message);
}

// ---- Interstitials ---------------------------------------------------------------------------------

void ApplovinCustomEvents::OnInterstitialLoadedEvent(const std::string&, const ads::AdInfo&) {
  log("Applovin Interstitial Loaded ");
  // A load of any id clears the shared count: after three failures in a row, one success makes the
  // next failure attempt 1 again.
  interstitialRetryAttempt = 0;
}

void ApplovinCustomEvents::OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                                         const ads::ErrorInfo& errorInfo) {
  // One counter for every interstitial id; it resets only on a successful load.
  ++interstitialRetryAttempt;
  // The count is raised first, so the first failure asks for the delay of attempt 1. Two ids
  // failing one after the other get attempts 1 and 2.
  const float delay = retryDelaySeconds(interstitialRetryAttempt);
  log("Interstitial failed to load with error code: " + std::string(ads::toString(errorInfo.code)));
  // Each failure starts its own routine, so several ids can be waiting at once. The routine takes
  // the id by value because the event's string need not last through the wait.
  startRoutine(requestInterstital(adUnitId, delay));
}

// Real time: the retry goes on while the game is paused.
Routine ApplovinCustomEvents::requestInterstital(std::string adUnit, float delay) {
  co_await engine::realSeconds(delay);
  if (AdsManager* ads = AdsManager::instance()) ads->Request_Interstitial(adUnit);
}

void ApplovinCustomEvents::OnInterstitialDisplayedEvent(const std::string&, const ads::AdInfo&) {
  log("Applovin Interstitial Display ");
}
void ApplovinCustomEvents::OnInterstitialClickedEvent(const std::string&, const ads::AdInfo&) {
  log("Applovin Interstitial clicked ");
}
void ApplovinCustomEvents::OnInterstitialHiddenEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Interstitial hidden ");
  if (AdsManager* ads = AdsManager::instance()) ads->Request_Interstitial(adUnitId);
}
void ApplovinCustomEvents::OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                                                const ads::ErrorInfo&, const ads::AdInfo&) {
  log("Applovin Interstitial failed to Display ");
  // Reloads without a wait and leaves the retry count alone; the counted delay applies only if the
  // new load fails.
  if (AdsManager* ads = AdsManager::instance()) ads->Request_Interstitial(adUnitId);
}

// ---- Rewarded video ------------------------------------------------------------------------------

void ApplovinCustomEvents::OnRewardedAdLoadedEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Rewarded Ad loaded succesfully : " + adUnitId);
  rewardedRetryAttempt = 0;
}

void ApplovinCustomEvents::OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const ads::ErrorInfo&) {
  log("Applovin Rewarded Ad loade failed : " + adUnitId);
  ++rewardedRetryAttempt;
  // Scaled time: the retry waits while the game is paused.
  invoke("requestRewardedVideo", retryDelaySeconds(rewardedRetryAttempt));
}

void ApplovinCustomEvents::requestRewardedVideo() {
  if (AdsManager* ads = AdsManager::instance()) ads->RequestRewardedVideo();
}

void ApplovinCustomEvents::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Rewarded Ad is displayed : " + adUnitId);
}
void ApplovinCustomEvents::OnRewardedAdClickedEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Rewarded Ad clicked : " + adUnitId);
}
void ApplovinCustomEvents::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Rewarded Ad paid : " + adUnitId);
}
void ApplovinCustomEvents::OnRewardedAdHiddenEvent(const std::string& adUnitId, const ads::AdInfo&) {
  log("Applovin Rewarded Ad hidden : " + adUnitId);
  // Closing only reloads; the reward has its own event, so a close by itself grants nothing here.
  if (AdsManager* ads = AdsManager::instance()) ads->RequestRewardedVideo();
}
void ApplovinCustomEvents::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const ads::ErrorInfo&,
                                                            const ads::AdInfo&) {
  log("Applovin Rewarded Ad failed to display : " + adUnitId);
  if (AdsManager* ads = AdsManager::instance()) ads->RequestRewardedVideo();
}

void ApplovinCustomEvents::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const ads::Reward&,
                                                           const ads::AdInfo& adInfo) {
  log("Applovin Rewarded Ad reward recieved : " + adUnitId + " with placement : " + adInfo.placement);
  // With no subscriber the reward ends here: it has been logged above but is not kept for a later
  // one.
  if (AdsManager::RewardedVideoComplete.subscriberCount() == 0) return;
  log("Applovin Rewarded Video Ad complete event called");
  // The ads::Reward value is not read; subscribers get only the placement name to tell what was
  // earned.
  AdsManager::RewardedVideoComplete.raise(adInfo.placement);
}

}  // namespace monetisation
