// A UI event bound to an operation of a component through its describe table, with an
// optional fixed argument or the UI element's own object.
#pragma once

#include "platform/engine/source_location.h"
#include <string_view>

#include "platform/engine/component.h"

namespace ui {

struct Binding {
  engine::Ref<engine::Component> target = nullptr;  // reads null once the target is gone
  const engine::OperationInfo* operation = nullptr;
  engine::Value argument;  // used when the operation takes an argument and the event gives none

  // Calls the operation. eventValue (a slider's value) wins over the fixed argument;
  // an operation that takes an object gets the element's object unless one was bound.
  void call(engine::GameObject& element, const engine::Value& eventValue = std::monostate{}) const;
};

// Looks the operation up in the target's describe table. A missing target or operation is
// reported as an unknown name at `where` (platform/engine/unknown_name.h); the binding is
// then empty.
Binding makeBinding(engine::Component* target, std::string_view operation, engine::Value argument = {},
                    engine::SourceLocation where = engine::SourceLocation::current());

}  // namespace ui
