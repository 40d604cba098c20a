// The scenario commands that drive the engine itself: scenes, frames, waits, buttons,
// device input, teleports, the preference store, marks, dumps, expect and until.
#include <cmath>
#include <limits>

#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/finger.h"
#include "automation/scene_dump.h"
#include "automation/session.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"

namespace automation {

namespace {

// Each compile lambda reads its tokens and returns an Action holding the parsed values; the Action
// does the work later against a Session. Token shapes and number ranges are checked while
// compiling. References, buttons and scenes are looked up when the action runs, so it sees the
// state that earlier lines left. A line that cannot work ends in ScriptError and an unmet
// expectation in Failure, while scene, frames, seconds and until let time pass through
// Session::advance.
constexpr int kMaxFrames = 100000000;
// Waits in seconds stay within kMaxFrames at the highest --fps (1000).
constexpr double kMaxSeconds = kMaxFrames / 1000.0;

// Both ends are allowed: 0 and 100000 pass. Callers check here before framesFor turns the seconds
// into an int; at 1000 fps, 100000 s is 100000000 frames, which still fits. The message spells out
// the limit, so it must change together with kMaxFrames.
double checkedSeconds(double s, const char* what) {
  if (s < 0) throw ScriptError(std::string(what) + " cannot be negative");
  if (s > kMaxSeconds) throw ScriptError(std::string(what) + " cannot be more than 100000 s");
  return s;
}

// Runs a compiled check once: counts it when it holds, ends the run otherwise.
void require(Session& s, const Check& check) {
  Outcome o = check.evaluate(s);
  switch (o.kind) {
    case Outcome::Kind::Holds: s.expectationsHeld++; return;
    case Outcome::Kind::Fails: throw Failure("expected " + check.expected + " but " + o.actual);
    // Here actual holds the reference problem, not a phrase to follow "but", so it is thrown as it
    // stands.
    case Outcome::Kind::Unresolved: throw ScriptError(o.actual);
  }
}

// A whole number is always taken as an index, so a scene whose name is "3" is not found by that
// name. A negative result means the scene is not listed.
int sceneIndexFor(engine::Engine& e, const std::string& which) {
  if (auto n = parseWholeNumber(which)) return e.buildList().nameOf(*n) ? *n : -1;
  return e.buildList().indexOf(which);
}

// Finishes the unknown-scene message: scenes 0 Menu and 1 Level give "it has 0 Menu, 1 Level".
std::string buildListText(engine::Engine& e) {
  std::string out;
  for (int i : e.buildList().indices()) out += (out.empty() ? "" : ", ") + std::to_string(i) + " " + *e.buildList().nameOf(i);
  return out.empty() ? "it is empty" : "it has " + out;
}

Action buttonCommand(Args& a, ui::ButtonEvent event) {
  Reference ref = a.reference("button reference", RefUse::Button);
  a.finish();
  return [ref, event](Session& s) {
    ButtonSearch found = findButton(s.engine(), ref, event == ui::ButtonEvent::Release);
    if (!found.button) {
      if (found.scriptError) throw ScriptError(found.problem);
      throw Failure(found.problem);
    }
    // As a finger: down at the button's centre through the input router, up where it went
    // down; a click is both at once.
    if (event == ui::ButtonEvent::Release) {
      fingerUp(s, *found.button);
      return;
    }
    // fingerDown returns the button it pressed, and a click must lift from that same one instead
    // of from found.button.
    ui::Button& pressed = fingerDown(s, found.active, ref.text);
    if (event == ui::ButtonEvent::Click) fingerUp(s, pressed);
  };
}

// Never returns null, so callers dereference the result without a check.
engine::GameObject* requireObject(Session& s, const Reference& ref) {
  std::string problem;
  engine::GameObject* o = resolveObject(s.engine(), ref, problem);
  if (!o) throw ScriptError(problem);
  return o;
}

}  // namespace

void registerCoreCommands(CommandTable& t) {
  t.addCommand({"scene", "scene N|NAME", [](Args& a, const CommandTable&) -> Action {
    std::string which = a.text("scene number or name");
    a.finish();
    return [which](Session& s) {
      int index = sceneIndexFor(s.engine(), which);
      if (index < 0)
        throw ScriptError("scene '" + which + "' is not in the build list (" + buildListText(s.engine()) + ")");
      s.engine().loadSceneNow(index);
      // One frame runs after the load, before the next line looks at the scene.
      s.advance(1);
    };
  }});

  t.addCommand({"frames", "frames N", [](Args& a, const CommandTable&) -> Action {
    int n = a.whole("frame count", 0, kMaxFrames);
    a.finish();
    return [n](Session& s) { s.advance(n); };
  }});

  t.addCommand({"seconds", "seconds S", [](Args& a, const CommandTable&) -> Action {
    double secs = checkedSeconds(a.number("seconds"), "seconds");
    a.finish();
    return [secs](Session& s) { s.advance(s.framesFor(secs)); };
  }});

  t.addCommand({"expect", "expect EXPECTATION", [](Args& a, const CommandTable& table) -> Action {
    // No finish() here: the entries in core_expectations.cpp make that call themselves.
    Check check = table.compileExpectation(a);
    return [check](Session& s) { require(s, check); };
  }});

  t.addCommand({"until", "until EXPECTATION timeout S", [](Args& a, const CommandTable& table) -> Action {
    const auto& tokens = a.tokens();
    std::size_t n = tokens.size();
    // Three tokens are the least that can work: one for the expectation, then timeout and S. The
    // count is tested first so that n - 2 cannot wrap around. A quoted "timeout" is text and does
    // not count as the keyword.
    if (a.remaining() < 3 || tokens[n - 2].quoted || tokens[n - 2].text != "timeout")
      throw ScriptError("until needs 'timeout S' at the end of the line");
    Args tail(tokens, n - 1, n);
    double timeout = checkedSeconds(tail.number("timeout"), "a timeout");
    std::string shownTimeout = tokens[n - 1].text;
    // Hides the last two tokens, so the expectation's own finish() does not trip over them. In
    // `until text /A "Go" timeout 5` the middle is text /A "Go".
    Args middle = a.rest(2);
    Check check = table.compileExpectation(middle);
    middle.finish();
    return [check, timeout, shownTimeout](Session& s) {
      const int limit = s.framesFor(timeout);
      Outcome o;
      // The check comes before each advance and once more after the last: a limit of 3 frames
      // gives up to four evaluations and three advances, and a timeout of 0 evaluates once.
      for (int frame = 0;; ++frame) {
        o = check.evaluate(s);
        if (o.kind == Outcome::Kind::Holds) {
          s.expectationsHeld++;
          return;
        }
        if (frame >= limit) break;
        s.advance(1);
      }
      // Fails and Unresolved both meant "not yet" in the loop, so either ends as a Failure with
      // the last outcome's text. A ScriptError thrown by evaluate is not caught and ends the wait
      // at once.
      throw Failure("expected " + check.expected + " within " + shownTimeout + " s but " + o.actual);
    };
  }});

  t.addCommand({"press", "press REF", [](Args& a, const CommandTable&) {
    return buttonCommand(a, ui::ButtonEvent::Press);
  }});
  t.addCommand({"release", "release REF", [](Args& a, const CommandTable&) {
    return buttonCommand(a, ui::ButtonEvent::Release);
  }});
  t.addCommand({"click", "click REF", [](Args& a, const CommandTable&) {
    return buttonCommand(a, ui::ButtonEvent::Click);
  }});

  t.addCommand({"key", "key back", [](Args& a, const CommandTable&) -> Action {
    a.choice("key", {"back"});
    a.finish();
    return [](Session& s) { s.engine().input().pressBack(); };
  }});

  t.addCommand({"tilt", "tilt X", [](Args& a, const CommandTable&) -> Action {
    auto x = static_cast<float>(a.number("sideways acceleration"));
    a.finish();
    return [x](Session& s) {
      // Starts from the current vector so that only x changes and y and z keep their values.
      engine::Vec3 acc = s.engine().input().acceleration();
      acc.x = x;
      s.engine().input().setAcceleration(acc);
    };
  }});

  t.addCommand({"place", "place REF at REF", [](Args& a, const CommandTable&) -> Action {
    Reference what = a.reference("object to place");
    if (!a.accept("at")) throw ScriptError("place needs 'at' between its two references");
    Reference where = a.reference("place to put it");
    a.finish();
    return [what, where](Session& s) {
      engine::GameObject* o = requireObject(s, what);
      // Both references are resolved before anything moves, so a missing target leaves the object
      // where it was.
      engine::GameObject* target = requireObject(s, where);
      o->transform().setPosition(target->transform().position());
      o->transform().setRotation(target->transform().rotation());
      // Systems that keep their own copy of a pose (rigid bodies) follow, velocities zeroed.
      for (const auto& hook : s.table().placeHooks()) hook(s, *o);
    };
  }});

  t.addCommand({"pref", "pref int KEY N | pref float KEY X | pref clear", [](Args& a, const CommandTable&) -> Action {
    std::string kind = a.choice("pref kind", {"int", "float", "clear"});
    if (kind == "clear") {
      a.finish();
      return [](Session& s) { s.engine().prefs().clear(); };
    }
    std::string key = a.text("pref key");
    if (kind == "int") {
      int v = a.whole("int value", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
      a.finish();
      return [key, v](Session& s) { s.engine().prefs().setInt(key, v); };
    }
    auto v = static_cast<float>(a.number("float value"));
    a.finish();
    return [key, v](Session& s) { s.engine().prefs().setFloat(key, v); };
  }});

  t.addCommand({"mark", "mark", [](Args& a, const CommandTable&) -> Action {
    a.finish();
    return [](Session& s) { s.mark(); };
  }});

  t.addCommand({"dump", "dump [REF]", [](Args& a, const CommandTable&) -> Action {
    std::optional<Reference> ref;
    if (!a.atEnd()) ref = a.reference("object to dump");
    a.finish();
    return [ref](Session& s) {
      if (!ref) {
        s.out() << dumpScenes(s.engine());
        return;
      }
      s.out() << dumpObject(*requireObject(s, *ref));
    };
  }});
}

}  // namespace automation
