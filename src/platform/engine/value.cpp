/*
 * Reads a Value by the type it holds, either to reach a game object or to make text. A null object
 * or component pointer is a normal value here: it gives null in the first case and "none" in the
 * second.
 */
#include "platform/engine/value.h"

#include <cstdio>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace engine {

GameObject* valueObject(const Value& v) {
  if (auto* o = std::get_if<GameObject*>(&v)) return *o;
  if (auto* c = std::get_if<Component*>(&v)) return *c ? &(*c)->gameObject() : nullptr;
  return nullptr;
}

std::string valueText(const Value& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char buf[32];
      // %g keeps six significant digits and drops trailing zeros, so 2.0f prints as "2", just like
      // the int 2.
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
      return buf;
    }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(GameObject* o) const { return o ? o->name() : "none"; }
    std::string operator()(Component* c) const {
      return c ? c->gameObject().name() + " (" + c->type().name + ")" : "none";
    }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace engine
