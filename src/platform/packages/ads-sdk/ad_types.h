// Plain data the ad-mediation SDK hands to the game: formats, screen positions, the
// information that comes with each event, error codes and the start-up configuration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math.h"

namespace ads {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
inline constexpr int kAdFormatCount = 5;

// "banner", "mrec", "interstitial", "rewarded", "appopen" (the scenario words).
std::string_view toString(AdFormat format);
std::optional<AdFormat> parseAdFormat(std::string_view text);
bool isFullscreen(AdFormat format);

// Where a banner or a medium rectangle sits on the screen.
enum class ScreenPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
};
using BannerPosition = ScreenPosition;
using AdViewPosition = ScreenPosition;

// "TopLeft", "TopCenter", ... "BottomRight".
std::string_view toString(ScreenPosition position);
std::optional<ScreenPosition> parseScreenPosition(std::string_view text);

enum class ErrorCode {
  Unspecified,
  NoFill,
  AdLoadFailed,
  AdDisplayFailed,
  NetworkError,
  NetworkTimeout,
  NoNetwork,
  FullscreenAdAlreadyShowing,
  FullscreenAdNotReady,
  InvalidAdUnitId,
  SdkNotInitialized,
};

// The code's own name ("NoFill", "NoNetwork", ...), for log lines.
std::string_view toString(ErrorCode code);

struct ErrorInfo {
  ErrorCode code = ErrorCode::Unspecified;
  std::string message;          // one line for people ("No fill", "No network", ...)
  std::string adLoadFailureInfo;  // which simulated network answered what
};

// What the SDK knows about one ad when it reports an event for it.
struct AdInfo {
  std::string adUnitId;
  AdFormat format = AdFormat::Banner;
  std::string networkName = "House";  // the simulated network serves house ads
  std::string placement;              // as given to show; empty when none
  std::string customData;
  double revenue = 0;                 // USD for this impression; 0 before it is shown
};

struct Reward {
  std::string label = "coins";
  int amount = 1;
};

// Whether privacy rules that need the user's consent apply to this user.
enum class ConsentRules { Unknown, Apply, DoNotApply };

// Handed to the SDK-started handlers.
struct SdkConfiguration {
  ConsentRules consentRules = ConsentRules::DoNotApply;
  std::string countryCode;  // ISO 3166 two letters; empty when unknown
  bool testMode = false;
};

}  // namespace ads
