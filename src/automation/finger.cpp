/*
 * Presses and releases UI buttons through the input router, as a touch would. Candidates are
 * hit-tested in order at their tap points, and the pointer goes down at the point found for the
 * chosen button. Nothing here remembers which pointer holds which button: the release asks the
 * router. The `reachable` expectation parses its reference when the script is compiled and looks
 * the button up when the line runs.
 */
#include "automation/finger.h"

#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/reference.h"
#include "automation/session.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"

namespace automation {

namespace {

// Finger numbers of one run; never reused, so a finger the router dropped with its scene
// cannot be mistaken for a new one.
struct Fingers {
  std::int64_t next = 0;
};

bool onScreen(engine::Vec2 px) {
  engine::Vec2 size = ui::Canvas::screenSize();
  return px.x >= 0 && px.y >= 0 && px.x <= size.x && px.y <= size.y;
}

// Why a finger at the button's centre would not reach it; empty when it would.
std::string blocker(const ui::UiInput& router, const ui::Button& b, engine::Vec2& at) {
  // `at` is written as soon as a tap point exists, before the screen and hit tests, so it can hold
  // the point of a button that turns out to be blocked.
  std::optional<engine::Vec2> centre = router.tapPoint(b);
  if (!centre) return "is not on a canvas";
  at = *centre;
  if (!onScreen(at)) return "is off the screen";
  ui::UiHit hit = router.hitTest(at);
  if (hit.button == &b) return {};
  if (!hit.object) return "is under no canvas that takes input";
  return "is covered by " + hit.object->name();
}

// The first candidate a finger reaches and where, or why the first one is out of reach.
struct Reach {
  ui::Button* button = nullptr;
  engine::Vec2 at;
  std::string problem;
};

Reach reach(const ui::UiInput& router, const std::vector<ui::Button*>& candidates) {
  Reach out;
  for (ui::Button* b : candidates) {
    // Overwrites out.at for a candidate with a tap point, so returning at once on success is what
    // keeps the point paired with the chosen button.
    std::string problem = blocker(router, *b, out.at);
    if (problem.empty()) {
      out.button = b;
      return out;
    }
    if (out.problem.empty()) out.problem = problem;
  }
  return out;
}

}  // namespace

std::string unreachable(Session& s, const std::vector<ui::Button*>& candidates) {
  return reach(ui::UiInput::of(s.engine()), candidates).problem;
}

ui::Button& fingerDown(Session& s, const std::vector<ui::Button*>& candidates,
                           const std::string& what) {
  ui::UiInput& router = ui::UiInput::of(s.engine());
  Reach r = reach(router, candidates);
  if (!r.button) throw Failure(what + " " + r.problem);
  router.pointerDown(ui::touchPointer(s.state<Fingers>().next++), r.at);
  return *r.button;
}

void fingerUp(Session& s, ui::Button& button) {
  ui::UiInput& router = ui::UiInput::of(s.engine());
  std::optional<ui::PointerId> finger = router.pointerHolding(button);
  if (!finger) return;
  // Lifts at the pointer's own position, not at the button's present centre, so a button that has
  // moved away is not followed.
  router.pointerUp(*finger, router.pointerPosition(*finger).value_or(engine::Vec2{}));
}

void registerFingerExpectations(CommandTable& t) {
  t.addExpectation(
      {"reachable", "expect reachable REF true|false", [](Args& a, const CommandTable&) -> Check {
         Reference ref = a.reference("button reference", RefUse::Button);
         bool want = a.boolean("reachable state");
         a.finish();
         return {ref.text + " reachable " + (want ? "true" : "false"), [ref, want](Session& s) {
                   ButtonSearch found = findButton(s.engine(), ref, false);
                   // A reference that reaches no object, or one without a button, is unresolved
                   // even when `false` is wanted; it does not count as out of reach.
                   if (found.scriptError) return Outcome::unresolved(found.problem);
                   std::string problem =
                       found.button ? unreachable(s, found.active) : found.problem;
                   if (problem.empty() == want) return Outcome::holds();
                   return Outcome::fails(want ? problem : "a finger reaches it");
                 }};
       }});
}

}  // namespace automation
