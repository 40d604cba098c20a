// Names of the SDK's enumerations, both ways.
#include "platform/packages/ads-sdk/ad_types.h"

#include <array>

namespace ads {

namespace {

// The enumerator's value is the index, so this order must follow AdFormat: Interstitial has value
// 2 and reads "interstitial". Changing one order alone would mix up both directions of the
// mapping.
constexpr std::array<std::string_view, kAdFormatCount> kFormatNames = {
    "banner", "mrec", "interstitial", "rewarded", "appopen"};

// Kept in the order of ScreenPosition, where Centered (3) comes before CenterLeft (4).
constexpr std::array<std::string_view, 9> kPositionNames = {
    "TopLeft",    "TopCenter",  "TopRight",     "Centered",   "CenterLeft",
    "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};

}  // namespace

// The index is not range-checked, so the value must be one of the declared enumerators.
std::string_view toString(AdFormat format) { return kFormatNames[static_cast<int>(format)]; }

// The match is exact and case-sensitive: "mrec" gives MRec, while "MRec" or an empty text gives
// nullopt.
std::optional<AdFormat> parseAdFormat(std::string_view text) {
  for (int i = 0; i < kAdFormatCount; ++i) {
    if (kFormatNames[i] == text) return static_cast<AdFormat>(i);
  }
  return std::nullopt;
}

bool isFullscreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
         format == AdFormat::AppOpen;
}

std::string_view toString(ScreenPosition position) {
  return kPositionNames[static_cast<int>(position)];
}

std::optional<ScreenPosition> parseScreenPosition(std::string_view text) {
  for (std::size_t i = 0; i < kPositionNames.size(); ++i) {
    if (kPositionNames[i] == text) return static_cast<ScreenPosition>(i);
  }
  return std::nullopt;
}

// There is no default label, so a compiler can warn when a new code lacks its name; the return
// after the switch covers values outside the enumeration.
std::string_view toString(ErrorCode code) {
  switch (code) {
    case ErrorCode::Unspecified: return "Unspecified";
    case ErrorCode::NoFill: return "NoFill";
    case ErrorCode::AdLoadFailed: return "AdLoadFailed";
    case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    case ErrorCode::NetworkError: return "NetworkError";
    case ErrorCode::NetworkTimeout: return "NetworkTimeout";
    case ErrorCode::NoNetwork: return "NoNetwork";
    case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
    case ErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
    case ErrorCode::SdkNotInitialized: return "SdkNotInitialized";
  }
  return "Unspecified";
}

}  // namespace ads
