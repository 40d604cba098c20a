// Tuning of the simulated mediation network: how long loads take and how often they fail,
// how full-screen ads behave and how often they may appear. Plain data, set at install.
#pragma once

#include <cstdint>

#include "platform/packages/ads-sdk/ad_types.h"

namespace ads {

struct Settings {
  double initLatency = 0.5;         // s of real time from initialise to the SDK-started event
  double loadLatency = 1.0;         // s of real time from a load request to its answer
  double failureRate = 0;           // 0..1, share of loads that fail with no fill (seeded draw)
  std::uint64_t seed = 1;           // for the failure draws
  double bannerRefresh = 30;        // s between banner and medium-rectangle refreshes
  double fullscreenCap = 30;        // s from one full-screen ad to the next; 0 turns the cap off
  bool capRewarded = false;         // the player asked for a rewarded ad: not capped by default
  double interstitialCloseAfter = 5;  // s before an interstitial can be closed
  double rewardedLength = 15;       // s a rewarded video plays before it grants its reward
  double autoCloseAfter = 0;        // s after which a full-screen ad closes itself; 0: never
  ConsentRules consentRules = ConsentRules::DoNotApply;  // reported in the configuration
  bool userHasConsent = false;      // consent held from an earlier run
  bool verbose = false;             // "[ads] ..." information lines in the engine's log
  bool drawOverlay = true;          // in a window: draw the ads with UI widgets (AdOverlay)

  // The window: a second or so of latency; no cap of the network's own, the game paces the
  // full-screen ads it places (its ads.json setting).
  static Settings window() {
    Settings s;
    s.fullscreenCap = 0;
    return s;
  }
  // Scenarios and tests: no cap, short latency, ads stay until finished.
  static Settings headless() {
    Settings s;
    s.fullscreenCap = 0;
    s.loadLatency = 0.5;
    s.initLatency = 0.25;
    return s;
  }
};

}  // namespace ads
