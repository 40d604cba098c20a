// What the simulated network shows on screen right now, for whoever draws it (the window's
// overlay) and for tests. Rebuilt on request from the SDK's state; holds no references.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/packages/ads-sdk/ad_types.h"

namespace ads {

// A banner or a medium rectangle that the game asked to show.
struct AdViewState {
  std::string adUnitId;
  AdFormat format = AdFormat::Banner;
  ScreenPosition position = ScreenPosition::BottomCenter;
  engine::Color background = engine::Color::clear();
  bool hasAd = false;  // an ad has loaded: draw it; otherwise only the background
  int creative = 0;    // counts refreshes, so a drawer can vary what it shows
};

struct FullscreenState {
  bool shown = false;
  AdFormat format = AdFormat::Interstitial;
  std::string adUnitId;
  std::string placement;
  double elapsed = 0;        // s since it appeared
  double closableIn = 0;     // s until the close button works; 0 when it does
  double rewardIn = 0;       // rewarded: s left to play before the reward; 0 once granted
  bool rewardGranted = false;
};

struct OverlayState {
  std::vector<AdViewState> views;  // banners and the medium rectangle, in creation order
  FullscreenState fullscreen;      // drawn over everything, including the views
  bool consentDialog = false;      // the consent question is on screen
  bool mediationDebugger = false;  // the debugger panel is on screen
};

}  // namespace ads
