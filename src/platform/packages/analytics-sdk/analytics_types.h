// Plain data of the analytics SDK: the dependency status, event parameters (an ordered
// list; one name may appear twice) and a sent event as the SDK recorded it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace analytics {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

// The status's own name ("Available", "UnavailableOther", ...).
std::string_view toString(DependencyStatus status);

using ParameterValue = std::variant<std::int64_t, double, std::string>;

struct Parameter {
  std::string name;
  ParameterValue value;

  Parameter(std::string_view n, int v) : name(n), value(std::int64_t{v}) {}
  Parameter(std::string_view n, std::int64_t v) : name(n), value(v) {}
  Parameter(std::string_view n, double v) : name(n), value(v) {}
  Parameter(std::string_view n, std::string v) : name(n), value(std::move(v)) {}
  Parameter(std::string_view n, std::string_view v) : name(n), value(std::string(v)) {}
  Parameter(std::string_view n, const char* v) : name(n), value(std::string(v)) {}
  bool operator==(const Parameter&) const = default;
};

// The value as a scenario writes it: integers plain, doubles shortest round-trip, text as is.
std::string valueText(const ParameterValue& value);

struct SentEvent {
  std::uint64_t sequence = 0;  // 1, 2, ... in the order sent since start-up
  std::string name;
  std::vector<Parameter> parameters;
  bool collected = false;  // written to the data file (collection was on)
};

}  // namespace analytics
