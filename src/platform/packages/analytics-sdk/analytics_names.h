// The analytics SDK's predefined event and parameter names. Games use these constants, not
// their own spellings, so reports line up with the SDK's standard reports.
#pragma once

#include <string_view>

namespace analytics {

namespace event {
inline constexpr std::string_view kPostScore = "post_score";
inline constexpr std::string_view kAppOpen = "app_open";
inline constexpr std::string_view kLevelStart = "level_start";
inline constexpr std::string_view kLevelUp = "level_up";
inline constexpr std::string_view kLevelEnd = "level_end";
inline constexpr std::string_view kAdImpression = "ad_impression";
}  // namespace event

namespace param {
inline constexpr std::string_view kScore = "score";
inline constexpr std::string_view kLevelName = "level_name";
inline constexpr std::string_view kLevel = "level";
inline constexpr std::string_view kAdFormat = "ad_format";
}  // namespace param

}  // namespace analytics
