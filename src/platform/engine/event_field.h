// Describe-table support for static events: a component that holds an Event<...> lists it
// like any field, shown as its subscriber count and read-only.
#pragma once

#include <string>

#include "platform/engine/event.h"
#include "platform/engine/reflection.h"

namespace engine {

template <class... Args>
struct FieldTraits<Event<Args...>> {
  static std::string name() { return "event"; }
  static Value get(const Event<Args...>& e) { return static_cast<int>(e.subscriberCount()); }
  static bool set(Event<Args...>&, const Value&) { return false; }  // read-only
};

}  // namespace engine
