// The ad manager's build settings: SDK key, ad unit ids, ad positions, links and the
// connectivity-probe host. Defaults live here; a JSON file in the user's config folder
// ($XDG_CONFIG_HOME/haulwise/ads.json) overrides them entry by entry, validated on load.
#pragma once

#include <string>
#include <vector>

#include "platform/packages/ads-sdk/ad_types.h"

namespace monetisation {

// Not a live key: the build's own key is set in the settings file.
inline constexpr const char* kDefaultSdkKey =
    "haulwise-development-placeholder-sdk-key-replace-it-in-the-ads-settings-file-000000000";
inline constexpr const char* kDefaultPrivacyPolicyUrl = "https://haulwise.example.com/privacy-policy";
inline constexpr const char* kDefaultProbeHost = "www.google.com";

struct AdSettings {
  bool checkInternetConnection = true;  // the start-up scene's ad manager asks the platform
  bool debugLogEnable = false;          // gate of the ad manager's and its handler's log lines
  std::string sdkKey = kDefaultSdkKey;  // never logged or shown
  std::string appOpenAdId = "haulwise-appopen";
  std::vector<std::string> bannerIds{"haulwise-banner-main"};  // entry 0: the main banner
  std::vector<ads::BannerPosition> bannerPositions{ads::BannerPosition::BottomCenter};
  std::string mRecId = "haulwise-mrec";
  ads::AdViewPosition mRecPosition = ads::AdViewPosition::CenterLeft;
  std::vector<std::string> interstitialIds{"haulwise-interstitial-main"};
  std::string rewardedVideoId = "haulwise-rewarded";
  std::string rateUsLink = "market://details?id=com.haulwise.tanker";
  std::string moreAppsLink = "market://search?q=pub:Haulwise";
  std::string privacyPolicyUrl = kDefaultPrivacyPolicyUrl;
  std::string probeHost = kDefaultProbeHost;  // resolved and pinged by the test probe
  // The game's own pacing of the full-screen ads it places (interstitials, app-open): s from
  // the end of one to the next; 0 places them whenever asked. Headless runs use 0.
  float minSecondsBetweenFullScreenAds = 60;
};

struct AdSettingsLoad {
  AdSettings settings;
  bool fileFound = false;
  std::vector<std::string> errors;  // one line each: "FILE:LINE:COLUMN: ENTRY: what was expected"
};

// $XDG_CONFIG_HOME/haulwise/ads.json, or ~/.config/haulwise/ads.json.
std::string defaultAdSettingsPath();

// Reads the file; an absent file gives the defaults without an error. Each bad entry is
// reported (never with the SDK key's value) and keeps its default. A file that cannot be
// used at all (not JSON, a number too large, not a regular file, over 4 MiB) gives every
// default and one line saying so. Never throws.
AdSettingsLoad loadAdSettings(const std::string& path);
// The same from text already read, `source` naming it in the messages.
AdSettingsLoad parseAdSettings(const std::string& text, const std::string& source);

// Loads the default file and writes each error to the engine's error log.
AdSettings loadAdSettingsOrDefaults();

}  // namespace monetisation
