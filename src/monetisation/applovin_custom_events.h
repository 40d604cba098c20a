// ApplovinCustomEvents: listens to the ad SDK's banner, medium-rectangle, interstitial and
// rewarded-video events. It keeps interstitials and the rewarded video loaded (reload after
// a close or a failed show, capped exponential back-off after a failed load) and turns the
// reward into AdsManager::RewardedVideoComplete. Lives beside the ad manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/packages/ads-sdk/ad_types.h"

namespace ads {
class Sdk;
}

namespace monetisation {

class ApplovinCustomEvents : public engine::Component {
  HW_COMPONENT(ApplovinCustomEvents)
 public:
  ApplovinCustomEvents() = default;
  ~ApplovinCustomEvents() override;

  void onEnable() override;
  void onDisable() override;

 private:
  engine::Routine requestInterstital(std::string adUnit, float delay);
  void requestRewardedVideo();

  void On_Banner_AdLoadedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void On_Banner_AdLoadedFailedEvent(const std::string& adUnitId, const ads::ErrorInfo& errorInfo);
  void On_mRecBanner_AdLoadedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void On_mRecBanner_AdLoadedFailedEvent(const std::string& adUnitId, const ads::ErrorInfo& errorInfo);
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const ads::ErrorInfo& errorInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnInterstitialHiddenEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const ads::ErrorInfo& errorInfo,
                                            const ads::AdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const ads::ErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnRewardedAdHiddenEvent(const std::string& adUnitId, const ads::AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const ads::ErrorInfo& errorInfo,
                                        const ads::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const ads::Reward& reward,
                                       const ads::AdInfo& adInfo);

  void log(const std::string& line);
  void unregister();

  int interstitialRetryAttempt = 0;  // failed interstitial loads since the last success
  int rewardedRetryAttempt = 0;      // failed rewarded-video loads since the last success

  std::vector<std::function<void()>> unsubscribers_;
};

}  // namespace monetisation
