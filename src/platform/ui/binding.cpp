/*
 * Resolves an operation name to its table entry once, when the binding is made, so that a later
 * call only checks that the target still lives and picks which value to pass.
 */
#include "platform/ui/binding.h"

#include <string>

#include "platform/engine/unknown_name.h"

namespace ui {

Binding makeBinding(engine::Component* target, std::string_view operation, engine::Value argument,
                    engine::SourceLocation where) {
  if (!target) {
    engine::reportUnknownName("binding to '" + std::string(operation) + "': no target component", where);
    return {};
  }
  // The argument's kind takes part in the lookup along with the name, so an unsuitable argument
  // can fail here too.
  const engine::OperationInfo* op = target->type().operation(operation, engine::argKindOf(argument));
  if (!op) {
    engine::reportUnknownName(
        "binding: " + target->type().name + " has no operation '" + std::string(operation) + "'",
        where);
    return {};
  }
  return {target, op, std::move(argument)};
}

void Binding::call(engine::GameObject& element, const engine::Value& eventValue) const {
  // An empty binding from a failed makeBinding does nothing here, and neither does one whose
  // target has been destroyed since.
  if (!target || !operation || target->destroyed()) return;
  if (!std::holds_alternative<std::monostate>(eventValue)) {
    operation->call(target, eventValue);
  } else if (operation->arg == engine::ArgKind::Object && std::holds_alternative<std::monostate>(argument)) {
    operation->call(target, engine::Value{&element});
  } else {
    operation->call(target, argument);
  }
}

}  // namespace ui
