// The scenario expectations on the engine's own state: objects, widgets, fields and
// statics, the preference store, the active scene, the time scale and the log.
#include <cmath>
#include <cstdio>
#include <limits>

#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/session.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace automation {

namespace {

// Each compile lambda parses its line to the end and returns a Check: the text shown after
// "expected" and an evaluator that looks its subject up anew on every call, since until may call
// it once a frame. Evaluators answer Fails for a wrong value and Unresolved for a reference that
// matches nothing. They throw ScriptError when what was reached cannot suit the line, which ends
// even an until at once. Helpers share the parsing of "[OP] VALUE", the widget lookup and the
// wording of results.
std::string number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// "[OP] VALUE" after a reference; the operator defaults to equality.
struct Comparison {
  CompareOp op = CompareOp::Eq;
  Literal value;
  std::string shown() const { return std::string(opText(op)) + " " + value.shown(); }
};

// A last remaining token is always read as the value, and a quoted token is never an operator, so
// text that looks like one can still be compared. If the first of two tokens is not an operator,
// it becomes the value and finish() rejects the second.
Comparison readComparison(Args& a, std::string_view what) {
  Comparison c;
  if (const Token* t = a.peek(); t && !t->quoted && a.remaining() >= 2) {
    if (auto op = parseCompareOp(t->text)) {
      c.op = *op;
      // peek only looked at the operator; this consumes it so that literal() starts at the value.
      a.next("operator");
    }
  }
  c.value = a.literal(what);
  a.finish();
  return c;
}

// Checking the kind while compiling lets evaluators read value.number without testing it again.
Comparison readNumberComparison(Args& a, std::string_view what) {
  Comparison c = readComparison(a, what);
  if (c.value.kind != Literal::Kind::Number) throw ScriptError(std::string(what) + " must be a number");
  return c;
}

Outcome numberOutcome(double actual, const Comparison& c) {
  if (compareNumbers(actual, c.op, c.value.number)) return Outcome::holds();
  // The comparison used the full value, but %g shows six significant digits, so 0.5000001 is
  // reported as 0.5.
  return Outcome::fails("it is " + number(actual));
}

// The widget of type W that a reference reaches: a component field that holds one, or the
// first W on the object reached. Outcome set when there is none.
template <class W>
W* widgetOf(Session& s, const Reference& ref, std::string_view widgetName, Outcome& problem) {
  // There are three ways out: the widget; null with problem set when the reference matches
  // nothing, so until can keep waiting; or a ScriptError when something was reached that has no
  // such widget.
  Reached r = resolve(s.engine(), ref);
  if (!r.found) {
    problem = Outcome::unresolved(r.problem);
    return nullptr;
  }
  // A component that is not a W falls through to the search on the object reached.
  if (auto* c = std::get_if<engine::Component*>(&r.value))
    if (auto* w = dynamic_cast<W*>(*c)) return w;
  engine::GameObject* o = r.object();
  if (!o) throw ScriptError(ref.text + " holds no object (" + shownValue(r.value) + ")");
  W* w = o->getComponent<W>();
  if (!w) throw ScriptError(ref.text + " has no " + std::string(widgetName));
  return w;
}

// Unlike requireObject in core_commands.cpp, a miss is reported as Unresolved instead of thrown,
// so until can wait for the object to appear.
engine::GameObject* objectOf(Session& s, const Reference& ref, Outcome& problem) {
  std::string why;
  engine::GameObject* o = resolveObject(s.engine(), ref, why);
  if (!o) problem = Outcome::unresolved(why);
  return o;
}

// A pref's stored value, if any: stores that keep their kinds say which it is.
std::optional<engine::Value> prefValue(engine::PrefStore& prefs, const std::string& key) {
  // Asked first because the getters below give a number even for a missing key, which would hide
  // that it is absent.
  if (!prefs.hasKey(key)) return std::nullopt;
  if (auto* m = dynamic_cast<engine::MemoryPrefStore*>(&prefs)) {
    auto it = m->values().find(key);
    if (it == m->values().end()) return std::nullopt;
    if (auto* i = std::get_if<int>(&it->second)) return engine::Value{*i};
    return engine::Value{std::get<float>(it->second)};
  }
  // Other stores do not tell the kind, so the result is a float here; the int reading serves as
  // the default that getFloat falls back on.
  return engine::Value{prefs.getFloat(key, static_cast<float>(prefs.getInt(key)))};
}

// The whole line must be equal: "Ready" does not count "Ready!".
std::size_t countLogged(Session& s, const std::string& line) {
  std::size_t n = 0;
  for (const auto* l : engine::Log::since(s.logMark()))
    if (l->text == line) ++n;
  return n;
}

std::string timesText(std::size_t n) {
  if (n == 0) return "it was not logged since the mark";
  return "it was logged " + std::to_string(n) + (n == 1 ? " time" : " times") + " since the mark";
}

}  // namespace

void registerCoreExpectations(CommandTable& t) {
  t.addExpectation({"", "expect REF [OP] VALUE", [](Args& a, const CommandTable&) -> Check {
    Reference ref = a.reference("reference");
    Comparison c = readComparison(a, "value");
    return {ref.text + " " + c.shown(), [ref, c](Session& s) {
      Reached r = resolve(s.engine(), ref);
      if (!r.found) return Outcome::unresolved(r.problem);
      // A list has no single value to compare, and waiting would not change that, so this throws
      // instead of failing.
      if (r.list) throw ScriptError(ref.text + " is a list; pick an element with /N");
      std::string whyNot;
      auto holds = compareValue(r.value, c.op, c.value, whyNot);
      // An empty result means the two kinds cannot be compared, which is a mistake in the script;
      // a false result is an ordinary failure.
      if (!holds) throw ScriptError(ref.text + ": cannot compare with " + c.value.shown() + ": " + whyNot);
      return *holds ? Outcome::holds() : Outcome::fails("it is " + shownValue(r.value));
    }};
  }});

  t.addExpectation({"active", "expect active REF true|false", [](Args& a, const CommandTable&) -> Check {
    Reference ref = a.reference("reference");
    bool want = a.boolean("active state");
    a.finish();
    return {ref.text + " active " + (want ? "true" : "false"), [ref, want](Session& s) {
      Reached r = resolve(s.engine(), ref);
      // No active object with the tag is what "not active" asks for.
      if (!r.found && ref.head == Reference::Head::Tag && ref.steps.empty() && !want) return Outcome::holds();
      if (!r.found) return Outcome::unresolved(r.problem);
      engine::GameObject* o = r.object();
      if (!o) throw ScriptError(ref.text + " holds no object (" + shownValue(r.value) + ")");
      bool active = o->activeInHierarchy();
      if (active == want) return Outcome::holds();
      // An object whose own flag is on can be inactive only through a parent, so the message says
      // where to look.
      return Outcome::fails(active ? "it is active"
                                   : (o->activeSelf() ? "it is inactive (a parent is inactive)" : "it is inactive"));
    }};
  }});

  t.addExpectation({"text", "expect text REF \"S\"", [](Args& a, const CommandTable&) -> Check {
    Reference ref = a.reference("reference");
    std::string want = a.text("text");
    a.finish();
    return {"text of " + ref.text + " " + quoteText(want), [ref, want](Session& s) {
      Outcome problem;
      auto* w = widgetOf<ui::Text>(s, ref, "text", problem);
      // A fresh Outcome means Holds, so problem may be returned only because widgetOf sets it
      // whenever it returns null.
      if (!w) return problem;
      return w->text == want ? Outcome::holds() : Outcome::fails("it shows " + quoteText(w->text));
    }};
  }});

  t.addExpectation({"fill", "expect fill REF X", [](Args& a, const CommandTable&) -> Check {
    Reference ref = a.reference("reference");
    Comparison c = readNumberComparison(a, "fill amount");
    return {"fill of " + ref.text + " " + c.shown(), [ref, c](Session& s) {
      Outcome problem;
      auto* w = widgetOf<ui::Image>(s, ref, "image", problem);
      if (!w) return problem;
      return numberOutcome(w->fillAmount(), c);
    }};
  }});

  t.addExpectation({"value", "expect value REF [OP] X", [](Args& a, const CommandTable&) -> Check {
    Reference ref = a.reference("reference");
    Comparison c = readNumberComparison(a, "slider value");
    return {"value of " + ref.text + " " + c.shown(), [ref, c](Session& s) {
      Outcome problem;
      auto* w = widgetOf<ui::Slider>(s, ref, "slider", problem);
      if (!w) return problem;
      return numberOutcome(w->value(), c);
    }};
  }});

  t.addExpectation({"scale", "expect scale REF X", [](Args& a, const CommandTable&) -> Check {
    Reference ref = a.reference("reference");
    Comparison c = readNumberComparison(a, "scale");
    return {"scale of " + ref.text + " " + c.shown(), [ref, c](Session& s) {
      Outcome problem;
      engine::GameObject* o = objectOf(s, ref, problem);
      if (!o) return problem;
      engine::Vec3 sc = o->transform().localScale();
      // Each axis must pass on its own: with 1 wanted, a scale of (1, 1, 2) fails.
      if (compareNumbers(sc.x, c.op, c.value.number) && compareNumbers(sc.y, c.op, c.value.number) &&
          compareNumbers(sc.z, c.op, c.value.number))
        return Outcome::holds();
      // Reads x, y and z as three floats in a row, so it depends on Vec3 keeping them adjacent and
      // in that order.
      return Outcome::fails("it is " + engine::formatFloats(&sc.x, 3));
    }};
  }});

  t.addExpectation({"pref", "expect pref KEY [OP] VALUE | expect pref KEY absent", [](Args& a, const CommandTable&) -> Check {
    std::string key = a.text("pref key");
    // Only the plain word counts. A quoted "absent" goes on to the comparison and is rejected
    // there as not a number.
    if (a.accept("absent")) {
      a.finish();
      return {"pref " + quoteText(key) + " absent", [key](Session& s) {
        auto v = prefValue(s.engine().prefs(), key);
        return v ? Outcome::fails("it is " + shownValue(*v)) : Outcome::holds();
      }};
    }
    Comparison c = readNumberComparison(a, "pref value");
    return {"pref " + quoteText(key) + " " + c.shown(), [key, c](Session& s) {
      auto v = prefValue(s.engine().prefs(), key);
      // A missing key is a plain failure and not Unresolved, so expect reports it as an unmet
      // expectation instead of a script error.
      if (!v) return Outcome::fails("it is absent");
      std::string whyNot;
      return compareValue(*v, c.op, c.value, whyNot).value_or(false) ? Outcome::holds()
                                                                      : Outcome::fails("it is " + shownValue(*v));
    }};
  }});

  t.addExpectation({"scene", "expect scene N|NAME", [](Args& a, const CommandTable&) -> Check {
    std::string which = a.text("scene number or name");
    a.finish();
    return {"scene " + which, [which](Session& s) {
      engine::Scene* active = s.engine().activeScene();
      if (!active) return Outcome::fails("no scene is loaded");
      auto n = parseWholeNumber(which);
      // As in the scene command, digits mean the build index, so a scene is not matched by a name
      // made only of digits.
      bool same = n ? active->buildIndex() == *n : active->name() == which;
      if (same) return Outcome::holds();
      return Outcome::fails("the active scene is " + std::to_string(active->buildIndex()) + " " + active->name());
    }};
  }});

  t.addExpectation({"timescale", "expect timescale X", [](Args& a, const CommandTable&) -> Check {
    Comparison c = readNumberComparison(a, "time scale");
    return {"timescale " + c.shown(), [c](Session& s) { return numberOutcome(s.engine().timeScale(), c); }};
  }});

  t.addExpectation({"log", "expect log \"LINE\" [count N]", [](Args& a, const CommandTable&) -> Check {
    std::string line = a.text("log line");
    std::optional<int> count;
    if (a.accept("count")) count = a.whole("count", 0, std::numeric_limits<int>::max());
    a.finish();
    std::string expected = "log " + quoteText(line) + (count ? " " + std::to_string(*count) + " times" : "");
    return {expected, [line, count](Session& s) {
      std::size_t n = countLogged(s, line);
      // Without a count, one or more lines are enough; with one, the number must match exactly, so
      // three lines fail `count 2`. The cast is sound because whole() let no negative count
      // through.
      bool holds = count ? n == static_cast<std::size_t>(*count) : n > 0;
      return holds ? Outcome::holds() : Outcome::fails(timesText(n));
    }};
  }});

  t.addExpectation({"no-log", "expect no-log \"LINE\"", [](Args& a, const CommandTable&) -> Check {
    std::string line = a.text("log line");
    a.finish();
    return {"no log " + quoteText(line), [line](Session& s) {
      // Looks only at what has been logged so far, so under until it holds on the first evaluation
      // if the line has not appeared yet.
      std::size_t n = countLogged(s, line);
      return n == 0 ? Outcome::holds() : Outcome::fails(timesText(n));
    }};
  }});
}

}  // namespace automation
