// Describe-table support for the member types the ad and analytics managers hold beyond
// the engine's own: a local date and time (shown as UTC text), the SDKs' enumerations and a
// secret string that the scene dump and scenarios never see. Static events are the engine's.
#pragma once

#include <chrono>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event_field.h"
#include "platform/engine/reflection.h"
#include "platform/packages/ads-sdk/ad_types.h"
#include "platform/packages/analytics-sdk/analytics_types.h"

namespace monetisation {

// A string that is kept but never shown: its describe entry reads as "<hidden>".
struct SecretString {
  std::string value;
};

// A class's own static instance pointer: the engine's pointer traits ask the class for its
// describe table to name the type, which recursion forbids while that table is being built.
// Specialise FieldTraits<C*> from this with a name().
template <class C>
struct InstancePointerTraits {
  static engine::Value get(C* const& v) { return static_cast<engine::Component*>(v); }
  static bool set(C*& f, const engine::Value& v) {
    if (std::holds_alternative<std::monostate>(v)) {
      f = nullptr;
      return true;
    }
    if (auto* c = std::get_if<engine::Component*>(&v)) {
      f = dynamic_cast<C*>(*c);
      return f != nullptr || *c == nullptr;
    }
    return false;
  }
};

// Text of a moment as "YYYY-MM-DD hh:mm:ss" in UTC; "none" for the epoch (never set).
std::string formatMoment(std::chrono::system_clock::time_point t);

}  // namespace monetisation

namespace engine {

template <>
struct FieldTraits<std::chrono::system_clock::time_point> {
  static std::string name() { return "DateTime"; }
  static Value get(const std::chrono::system_clock::time_point& t) {
    return monetisation::formatMoment(t);
  }
  static bool set(std::chrono::system_clock::time_point&, const Value&) { return false; }
};

// SDK enumerations read and write as their own names ("CenterLeft", "UnavailableOther").
template <>
struct FieldTraits<ads::ScreenPosition> {
  static std::string name() { return "ScreenPosition"; }
  static Value get(const ads::ScreenPosition& p) { return std::string(ads::toString(p)); }
  static bool set(ads::ScreenPosition& f, const Value& v) {
    auto* s = std::get_if<std::string>(&v);
    auto parsed = s ? ads::parseScreenPosition(*s) : std::nullopt;
    if (parsed) f = *parsed;
    return parsed.has_value();
  }
};

template <>
struct FieldTraits<analytics::DependencyStatus> {
  static std::string name() { return "DependencyStatus"; }
  static Value get(const analytics::DependencyStatus& d) { return std::string(analytics::toString(d)); }
  static bool set(analytics::DependencyStatus&, const Value&) { return false; }  // the SDK's answer
};

template <>
struct FieldTraits<monetisation::SecretString> {
  static std::string name() { return "string"; }
  static Value get(const monetisation::SecretString&) { return std::string("<hidden>"); }
  static bool set(monetisation::SecretString& f, const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) {
      f.value = *s;
      return true;
    }
    return false;
  }
};

}  // namespace engine
