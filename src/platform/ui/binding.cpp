#include "platform/ui/binding.h"

#include <string>

#include "platform/engine/unknown_name.h"

namespace engine {

Binding makeBinding(Component* target, std::string_view operation, Value argument,
                    engine::SourceLocation where) {
  if (!target) {
    reportUnknownName("binding to '" + std::string(operation) + "': no target component", where);
    return {};
  }
  const OperationInfo* op = target->type().operation(operation, argKindOf(argument));
  if (!op) {
    reportUnknownName(
        "binding: " + target->type().name + " has no operation '" + std::string(operation) + "'",
        where);
    return {};
  }
  return {target, op, std::move(argument)};
}

void Binding::call(GameObject& element, const Value& eventValue) const {
  if (!target || !operation || target->destroyed()) return;
  if (!std::holds_alternative<std::monostate>(eventValue)) {
    operation->call(target, eventValue);
  } else if (operation->arg == ArgKind::Object && std::holds_alternative<std::monostate>(argument)) {
    operation->call(target, Value{&element});
  } else {
    operation->call(target, argument);
  }
}

}  // namespace engine
