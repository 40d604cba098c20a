// The events the ad-mediation SDK raises. Each reaches its handlers on the main thread,
// when the SDK's queue is pumped once per frame; handlers may subscribe or unsubscribe
// while an event runs.
#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/packages/ads-sdk/ad_types.h"

namespace ads {

using AdEvent = engine::Event<const std::string& /*adUnitId*/, const AdInfo&>;
using AdErrorEvent = engine::Event<const std::string& /*adUnitId*/, const ErrorInfo&>;
using AdDisplayErrorEvent =
    engine::Event<const std::string& /*adUnitId*/, const ErrorInfo&, const AdInfo&>;
using AdRewardEvent = engine::Event<const std::string& /*adUnitId*/, const Reward&, const AdInfo&>;

// Banners and medium rectangles: loaded (again on each refresh), failed, clicked, paid.
struct AdViewEvents {
  AdEvent loaded;
  AdErrorEvent loadFailed;
  AdEvent clicked;
  AdEvent revenuePaid;
};

// Interstitials and app-open ads.
struct FullscreenEvents {
  AdEvent loaded;
  AdErrorEvent loadFailed;
  AdEvent displayed;
  AdDisplayErrorEvent displayFailed;
  AdEvent clicked;
  AdEvent hidden;  // closed by the user (or by itself)
  AdEvent revenuePaid;
};

struct RewardedEvents : FullscreenEvents {
  AdRewardEvent receivedReward;  // after the video has played; before hidden
};

struct SdkEvents {
  engine::Event<const SdkConfiguration&> initialized;
  AdViewEvents banner;
  AdViewEvents mrec;
  FullscreenEvents interstitial;
  RewardedEvents rewarded;
  FullscreenEvents appOpen;
};

}  // namespace ads
