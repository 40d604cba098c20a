/*
 * Turns live engine objects into indented text. Both entry points append to one string through a
 * recursive walk that writes an object's name, tag, active state and local transform, then its
 * components, then its children one level deeper. Field values are read through the described type
 * table, so a component's fields appear here without code of their own; only buttons get extra
 * text, for their bindings. Static fields have no owning object, so the scene dump gathers them
 * from the type registry after the walk.
 */
#include "automation/scene_dump.h"

#include <cstdio>

#include "automation/literal.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace automation {

namespace {

constexpr std::size_t kMaxListShown = 64;  // longer lists are cut, with the count kept

// Reads three floats starting at x, so it relies on x, y and z lying next to each other in that
// order.
std::string floats(const engine::Vec3& v) { return engine::formatFloats(&v.x, 3); }

// Vectors and colours come as text from the describe table; they read better bare.
std::string shownField(const engine::FieldInfo& f, const engine::Value& v) {
  // Text held by a field whose declared type does not start with "string" is printed as is; real
  // string fields and other values go through shownValue.
  const auto* s = std::get_if<std::string>(&v);
  if (s && !f.type.starts_with("string")) return *s;
  return shownValue(v);
}

// The owner is null for static fields, and is passed on unchanged to the field's accessors.
std::string fieldText(const engine::FieldInfo& f, const engine::Component* owner) {
  if (!f.isArray) return shownField(f, f.get(owner));
  std::size_t n = f.count(owner);
  std::string out = "[";
  for (std::size_t i = 0; i < n && i < kMaxListShown; ++i) {
    if (i) out += ", ";
    out += shownField(f, f.at(owner, i));
  }
  // With 70 elements, the first 64 are printed and then "… 6 more".
  if (n > kMaxListShown) out += ", … " + std::to_string(n - kMaxListShown) + " more";
  return out + "]";
}

std::string bindingList(const char* event, const std::vector<ui::Binding>& list) {
  std::string out;
  for (const auto& b : list) {
    // Half-filled bindings are skipped, since both pointers are dereferenced below.
    if (!b.target || !b.operation) continue;
    out += " " + std::string(event) + "=" + b.target->type().name + "." + b.operation->name;
    if (!std::holds_alternative<std::monostate>(b.argument)) out += "(" + engine::valueText(b.argument) + ")";
  }
  return out;
}

// What a button is bound to, so a script writer can see which Class.operation reaches it.
std::string bindingsText(const ui::Button& b) {
  return bindingList("press", b.onPress) + bindingList("release", b.onRelease) + bindingList("click", b.onClick);
}

std::string activeText(const engine::GameObject& o) {
  if (o.activeInHierarchy()) return "active";
  return o.activeSelf() ? "inactive (parent)" : "inactive";
}

void dumpInto(std::string& out, const engine::GameObject& o, int depth) {
  // Returning here leaves out the children too, so nothing under a destroyed object is printed.
  if (o.destroyed()) return;
  const std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
  const auto& t = o.transform();
  out += pad + "- " + quoteText(o.name()) + " tag=" + quoteText(o.tag()) + " " + activeText(o) + "\n";
  out += pad + "    position " + floats(t.localPosition()) + " rotation " + floats(t.localEulerAngles()) +
         " scale " + floats(t.localScale()) + "\n";
  for (const auto& c : o.components()) {
    if (c->destroyed()) continue;
    out += pad + "    " + c->type().name + (c->enabled() ? "" : " (disabled)");
    for (const auto& f : c->type().fields) {
      if (f.isStatic) continue;  // listed once, after the scenes
      out += " " + f.name + "=" + fieldText(f, c.get());
    }
    if (auto* b = dynamic_cast<const ui::Button*>(c.get())) out += bindingsText(*b);
    out += "\n";
  }
  for (const auto& ch : o.children()) dumpInto(out, *ch, depth + 1);
}

}  // namespace

std::string dumpObject(const engine::GameObject& object) {
  std::string out;
  dumpInto(out, object, 0);
  return out;
}

std::string dumpScenes(const engine::Engine& engine) {
  const auto& time = engine.time();
  char head[160];
  std::snprintf(head, sizeof head, "frame %llu time %.4f timescale %g\n",
                static_cast<unsigned long long>(time.frameCount), time.time, static_cast<double>(time.timeScale));
  std::string out = head;
  for (engine::Scene* s : engine.loadedScenes()) {
    out += "scene " + std::to_string(s->buildIndex()) + " " + quoteText(s->name()) + "\n";
    for (const auto& r : s->roots()) dumpInto(out, *r, 1);
  }
  std::string statics;
  for (const engine::TypeInfo* type : engine::TypeRegistry::all()) {
    for (const auto& f : type->fields) {
      // Inherited statics are listed under the class that declares them.
      if (!f.isStatic || (type->base && type->base->field(f.name))) continue;
      statics += "  " + type->name + "." + f.name + " = " + fieldText(f, nullptr) + "\n";
    }
  }
  // The heading appears only when at least one static was listed.
  if (!statics.empty()) out += "statics\n" + statics;
  return out;
}

}  // namespace automation
