// A field's or an argument's value as reflection hands it around: the scenario runner,
// button bindings and the scene dump read and write component fields through it.
#pragma once

#include <string>
#include <variant>

namespace engine {

class GameObject;
class Component;

using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*, Component*>;

// The object a value reaches: the object itself, or a component's object.
GameObject* valueObject(const Value& v);
// Text for dumps and failure messages ("none" for no object).
std::string valueText(const Value& v);

}  // namespace engine
