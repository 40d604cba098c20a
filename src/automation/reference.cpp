/*
 * Turns reference text into a checked Reference and then follows it through the loaded scenes.
 * Parsing looks class and member names up in the type registry, so a wrong name throws ScriptError
 * before a scene is searched. A path is matched with backtracking over repeated names, while the
 * tag and member heads give one starting value to which the steps are applied in turn. Button
 * searches either scan the bindings of live buttons for an operation or resolve the reference to
 * an object and take its button. Lookups that reach nothing return a reason instead of throwing.
 */
#include "automation/reference.h"

#include <functional>

#include "automation/errors.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace automation {

namespace {

// Cuts at each '/', so "A/B" gives A and B, while a leading, trailing or doubled slash leaves an
// empty part and throws. `whole` serves only the message.
std::vector<std::string> splitSteps(std::string_view text, std::string_view whole) {
  std::vector<std::string> out;
  while (true) {
    auto slash = text.find('/');
    std::string_view part = text.substr(0, slash);
    if (part.empty()) throw ScriptError("empty name in reference '" + std::string(whole) + "'");
    out.emplace_back(part);
    // Must leave before remove_prefix: npos + 1 wraps to 0, which would remove nothing and repeat
    // the last part forever.
    if (slash == std::string_view::npos) break;
    text.remove_prefix(slash + 1);
  }
  return out;
}

// Numbers win over names: a child whose name is a whole number can be reached only by its
// position.
bool isIndex(const std::string& step) { return parseWholeNumber(step).has_value(); }

// Every live object of the loaded scenes, depth first; stops when fn returns true.
bool visitObjects(const engine::Engine& engine, const std::function<bool(engine::GameObject&)>& fn) {
  std::function<bool(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    // A destroyed object hides its whole subtree from the visit, not just itself.
    if (o.destroyed()) return false;
    if (fn(o)) return true;
    for (const auto& c : o.children())
      if (walk(*c)) return true;
    return false;
  };
  for (engine::Scene* s : engine.loadedScenes())
    for (const auto& r : s->roots())
      if (walk(*r)) return true;
  return false;
}

engine::GameObject* stepInto(engine::GameObject* o, const std::string& step) {
  // The index branch can return a destroyed child, so callers test for that; the name branch below
  // skips destroyed ones.
  if (auto i = parseWholeNumber(step)) return *i >= 0 ? o->child(*i) : nullptr;
  for (const auto& c : o->children())
    if (!c->destroyed() && c->name() == step) return c.get();
  return nullptr;
}

// Names may repeat: try each child of that name in order until the rest of the path fits.
engine::GameObject* walkPath(engine::GameObject* o, const std::vector<std::string>& steps, std::size_t i) {
  if (i == steps.size()) return o;
  if (isIndex(steps[i])) {
    engine::GameObject* c = stepInto(o, steps[i]);
    // An index leaves a single candidate, so a failure further down has no sibling to fall back
    // on.
    return c && !c->destroyed() ? walkPath(c, steps, i + 1) : nullptr;
  }
  for (const auto& c : o->children()) {
    if (c->destroyed() || c->name() != steps[i]) continue;
    // For /Root/Panel/OK with two children named Panel, a first Panel without OK yields null here
    // and the loop goes on to the second.
    if (engine::GameObject* found = walkPath(c.get(), steps, i + 1)) return found;
  }
  return nullptr;
}

// The reference text with only its first `kept` steps, for messages.
std::string prefixText(const Reference& ref, std::size_t kept) {
  std::string head = ref.text;
  // Each step takes one '/' and the text after it off the end: "/A/B/C" has the steps B and C, so
  // keeping 1 cuts 1 and leaves "/A/B".
  std::size_t cut = ref.steps.size() - kept;
  for (std::size_t k = 0; k < cut; ++k) head = head.substr(0, head.rfind('/'));
  return head;
}

}  // namespace

Reference parseReference(std::string_view text, RefUse use) {
  Reference ref;
  ref.text = std::string(text);
  if (text.empty()) throw ScriptError("empty reference");

  if (text.front() == '/') {
    ref.head = Reference::Head::Path;
    auto names = splitSteps(text.substr(1), text);
    ref.rootName = names.front();
    ref.steps.assign(names.begin() + 1, names.end());
    return ref;
  }
  if (text.starts_with("tag:")) {
    ref.head = Reference::Head::Tag;
    auto names = splitSteps(text.substr(4), text);
    ref.tag = names.front();
    ref.steps.assign(names.begin() + 1, names.end());
    return ref;
  }

  // Paths and tags have returned by now, so a dot inside an object name, as in /A/v1.2, is never
  // taken for the class separator.
  auto dot = text.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == text.size())
    throw ScriptError("bad reference '" + ref.text + "' (expected /A/B, Class.member or tag:NAME)");
  ref.head = Reference::Head::Member;
  std::string className(text.substr(0, dot));
  std::string_view rest = text.substr(dot + 1);

  bool call = false;
  // A '(' opens an argument only ahead of the first '/'; later it belongs to a step name. With no
  // slash, find gives npos, which is larger than any position.
  if (auto open = rest.find('('); open != std::string_view::npos && open < rest.find('/')) {
    if (rest.back() != ')')
      throw ScriptError("bad reference '" + ref.text + "' (an argument ends with ')' and nothing follows)");
    if (use != RefUse::Button)
      throw ScriptError("'" + ref.text + "' names a button binding; only press, release and click take it");
    ref.member = std::string(rest.substr(0, open));
    // The length leaves out the name and both parentheses: for "open(3)" it is 7 - 4 - 2 = 1,
    // giving "3". Empty parentheses leave the argument unset, and findButton then accepts a
    // binding with any argument.
    std::string arg(rest.substr(open + 1, rest.size() - open - 2));
    if (!arg.empty()) {
      Token t{arg, false};
      auto lit = parseLiteral(t);
      // A bare word is taken as text, so open(Shop) needs no quotes.
      if (!lit) lit = Literal{Literal::Kind::Text, 0, false, arg};
      ref.argument = lit;
    }
    call = true;
  } else {
    auto slash = rest.find('/');
    ref.member = std::string(rest.substr(0, slash));
    if (slash != std::string_view::npos) ref.steps = splitSteps(rest.substr(slash + 1), text);
  }
  if (ref.member.empty()) throw ScriptError("bad reference '" + ref.text + "' (no member after the '.')");

  ref.type = engine::TypeRegistry::find(className);
  if (!ref.type) throw ScriptError("no component class named '" + className + "' (in '" + ref.text + "')");
  // Both can be set when a field and an operation share a name. Without parentheses the field
  // wins, for buttons too, because findButton scans bindings only when `field` is null.
  ref.field = ref.type->field(ref.member);
  ref.operation = ref.type->operation(ref.member);

  if (use == RefUse::Value) {
    if (ref.field) return ref;
    if (ref.operation)
      throw ScriptError("'" + ref.text + "' is an operation; only press, release and click take it");
    throw ScriptError(className + " has no field '" + ref.member + "'");
  }
  if (call && !ref.operation) throw ScriptError(className + " has no operation '" + ref.member + "'");
  if (!ref.field && !ref.operation)
    throw ScriptError(className + " has no field or operation '" + ref.member + "'");
  if (call) ref.field = nullptr;  // a binding, even where a field shares the name
  return ref;
}

engine::GameObject* Reached::object() const {
  if (!found || list) return nullptr;
  return engine::valueObject(value);
}

engine::Component* findComponentOfType(const engine::Engine& engine, const engine::TypeInfo& type) {
  engine::Component* found = nullptr;
  visitObjects(engine, [&](engine::GameObject& o) {
    for (const auto& c : o.components()) {
      if (!c->destroyed() && c->type().isA(type)) {
        found = c.get();
        return true;
      }
    }
    return false;
  });
  return found;
}

Reached resolve(const engine::Engine& engine, const Reference& ref) {
  Reached r;
  // Returns a copy of r in which `value` or `list` may still hold how far the walk got, so `found`
  // has to be tested first.
  auto nothing = [&](std::string why) {
    r.found = false;
    r.problem = std::move(why);
    return r;
  };

  switch (ref.head) {
    case Reference::Head::Path: {
      for (engine::Scene* s : engine.loadedScenes()) {
        for (const auto& root : s->roots()) {
          if (root->destroyed() || root->name() != ref.rootName) continue;
          // walkPath has used up all the steps, hence the direct return past the step loop below.
          // Roots of the same name are tried in turn until one fits.
          if (engine::GameObject* o = walkPath(root.get(), ref.steps, 0)) {
            r.found = true;
            r.value = o;
            return r;
          }
        }
      }
      return nothing(ref.text + " matches nothing");
    }
    case Reference::Head::Tag: {
      engine::GameObject* o = engine.findWithTag(ref.tag);
      if (!o) return nothing("no active object has the tag '" + ref.tag + "'");
      r.value = o;
      break;
    }
    case Reference::Head::Member: {
      const engine::FieldInfo* f = ref.field;
      if (!f) return nothing("'" + ref.text + "' is not a field");
      const engine::Component* owner = nullptr;
      if (!f->isStatic) {
        owner = findComponentOfType(engine, *ref.type);
        if (!owner) return nothing("no " + ref.type->name + " in the loaded scenes");
      }
      // A list is kept as field and owner until a step picks an element. With no steps left it is
      // returned as a list, which resolveObject turns down.
      if (f->isArray) {
        r.list = f;
        r.listOwner = owner;
      } else {
        r.value = f->get(owner);
      }
      break;
    }
  }

  for (std::size_t i = 0; i < ref.steps.size(); ++i) {
    const std::string& step = ref.steps[i];
    const std::string here = prefixText(ref, i);
    if (r.list) {
      auto index = parseWholeNumber(step);
      std::size_t count = r.list->count(r.listOwner);
      // With 3 elements the steps 0 to 2 pass, while 3, -1 and a name are refused. The sign is
      // tested before the cast, which would turn -1 into a huge index.
      if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count)
        return nothing(here + " holds " + std::to_string(count) + " elements; no element '" + step + "'");
      r.value = r.list->at(r.listOwner, static_cast<std::size_t>(*index));
      // From here on the element is an ordinary value, so a further step looks for a child of its
      // object.
      r.list = nullptr;
      r.listOwner = nullptr;
      continue;
    }
    engine::GameObject* o = engine::valueObject(r.value);
    if (!o) return nothing(here + " holds no object (" + shownValue(r.value) + ")");
    // Takes the first live child of that name for good; unlike walkPath, it does not go back to
    // try a later sibling.
    engine::GameObject* next = stepInto(o, step);
    if (!next || next->destroyed())
      return nothing(prefixText(ref, i + 1) + " matches nothing (" + o->name() + " has " +
                     std::to_string(o->childCount()) + " children)");
    r.value = next;
  }
  r.found = true;
  return r;
}

engine::GameObject* resolveObject(const engine::Engine& engine, const Reference& ref, std::string& problem) {
  Reached r = resolve(engine, ref);
  if (!r.found) {
    problem = r.problem;
    return nullptr;
  }
  if (r.list) {
    problem = ref.text + " is a list; pick an element with /N";
    return nullptr;
  }
  engine::GameObject* o = r.object();
  if (!o) problem = ref.text + " holds no object (" + shownValue(r.value) + ")";
  return o;
}

ButtonSearch findButton(const engine::Engine& engine, const Reference& ref, bool preferPressed) {
  ButtonSearch out;
  const bool byBinding = ref.head == Reference::Head::Member && ref.operation && !ref.field;
  if (byBinding) {
    std::vector<ui::Button*> matches;
    visitObjects(engine, [&](engine::GameObject& o) {
      for (auto* b : o.getComponents<ui::Button>()) {
        if (b->destroyed()) continue;
        // The flag adds a button once, even if several of its press, release and click bindings
        // match.
        bool bound = false;
        for (const auto* list : {&b->onPress, &b->onRelease, &b->onClick}) {
          for (const auto& binding : *list) {
            if (!binding.target || !binding.operation || binding.target->destroyed()) continue;
            if (binding.operation->name != ref.member || !binding.target->type().isA(*ref.type)) continue;
            if (ref.argument && !argumentMatches(binding.argument, *ref.argument)) continue;
            bound = true;
          }
        }
        if (bound) matches.push_back(b);
      }
      // Never stops the walk, since all matching buttons are wanted.
      return false;
    });
    // Comes before the active filter, so a held button that has since been hidden can still be
    // released.
    if (preferPressed) {
      for (auto* b : matches)
        if (b->isPressed()) return {b, {b}, {}, false};
    }
    for (auto* b : matches)
      if (b->gameObject().activeInHierarchy()) out.active.push_back(b);
    if (!out.active.empty()) {
      out.button = out.active.front();
      return out;
    }
    // scriptError stays false: the reference is valid, there is just no active button for it now.
    out.problem = "no active button bound to " + ref.text;
    return out;
  }

  engine::GameObject* o = resolveObject(engine, ref, out.problem);
  if (!o) {
    out.scriptError = true;
    return out;
  }
  auto* b = o->getComponent<ui::Button>();
  if (!b) {
    out.problem = ref.text + " has no button";
    out.scriptError = true;
    return out;
  }
  if (!o->activeInHierarchy() && !(preferPressed && b->isPressed())) {
    out.problem = "no active button at " + ref.text;
    return out;
  }
  out.button = b;
  out.active = {b};
  return out;
}

}  // namespace automation
