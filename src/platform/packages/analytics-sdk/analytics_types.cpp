// Names of dependency statuses and the text form of parameter values.
#include "platform/packages/analytics-sdk/analytics_types.h"

#include <charconv>

namespace analytics {

// Turns dependency statuses and parameter values into text: a switch names each status, and
// valueText chooses the form by the type the variant holds.
std::string_view toString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "UnavailableOther";
}

std::string valueText(const ParameterValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) {
    char buf[64];
    // to_chars ignores the locale, so 0.5 has a point everywhere. It writes no terminating null,
    // which is why the string is built from the range buf to end.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, *d);  // shortest round trip
    return ec == std::errc{} ? std::string(buf, end) : std::string("nan");
  }
  return std::get<std::string>(value);
}

}  // namespace analytics
