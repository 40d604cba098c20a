/*
 * Runs a table of states and transitions over one object. setController checks the table and
 * enters the start state, setBool only stores values, and lateUpdate advances the time, takes at
 * most one transition and then poses the object. The rest relies on that check: transitions marked
 * invalid are skipped before their indices are used. A controller with no states leaves the
 * current state at -1, and updates then do nothing.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace animation {

int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::describe(engine::Describer<Animator>& d) {
  d.field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime)
      .field("state", &Animator::stateName_)
      .field("stateTime", &Animator::stateTime_);
}
HW_REGISTER(Animator)

namespace {
// Frame times summed in floats fall a hair short of a state's length; this much counts
// as having played it through.
constexpr float kEndSlack = 1e-4f;  // s

// Builds the path from the object up to its root, so a child B of A reads as "/A/B".
std::string where(const engine::GameObject& o) {
  std::string path;
  for (const engine::GameObject* p = &o; p; p = p->parent()) path = "/" + p->name() + path;
  return "animator on " + path;
}
}  // namespace

// Replaces everything that belonged to the old controller: parameter values, warned names,
// validity marks and the current state. The object is not posed here; the first lateUpdate with a
// positive step does that.
void Animator::setController(AnimatorController c) {
  controller_ = std::move(c);
  values_.assign(controller_.parameters.size(), false);
  warned_.clear();
  int states = static_cast<int>(controller_.states.size());
  transitionValid_.clear();
  for (const auto& t : controller_.transitions) {
    bool ok = t.to >= 0 && t.to < states && t.from >= -1 && t.from < states;
    for (const auto& cond : t.conditions)
      if (parameterIndex(cond.parameter) < 0) ok = false;
    if (!ok)
      engine::Log::error(where(gameObject()) + ": transition " + std::to_string(t.from) + " -> " +
                         std::to_string(t.to) + " names a state or parameter it does not have");
    // One mark per transition, in the same order, so that lateUpdate can use one index for both
    // lists.
    transitionValid_.push_back(ok);
  }
  state_ = -1;
  stateName_.clear();
  if (states > 0) {
    int start = controller_.defaultState;
    // A default index out of range falls back to state 0.
    enter(start >= 0 && start < states ? start : 0);
  }
}

int Animator::parameterIndex(std::string_view name) const {
  const auto& p = controller_.parameters;
  auto it = std::find(p.begin(), p.end(), name);
  return it == p.end() ? -1 : static_cast<int>(it - p.begin());
}

void Animator::warnUnknown(std::string_view name) const {
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  engine::Log::error(where(gameObject()) + ": no parameter '" + std::string(name) + "'");
}

void Animator::setBool(std::string_view parameter, bool value) {
  int i = parameterIndex(parameter);
  if (i < 0) {
    warnUnknown(parameter);
    return;
  }
  values_[static_cast<std::size_t>(i)] = value;
}

bool Animator::getBool(std::string_view parameter) const {
  int i = parameterIndex(parameter);
  if (i < 0) {
    warnUnknown(parameter);
    return false;
  }
  return values_[static_cast<std::size_t>(i)];
}

AnimatorStateInfo Animator::currentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || state_ < 0) return info;
  const AnimatorState& s = controller_.states[static_cast<std::size_t>(state_)];
  info.name = s.name;
  info.length = s.length;
  info.loop = s.loop;
  // Not wrapped for loops: a 2 s state at 5 s reads 2.5. A state without length reads as played
  // through.
  info.normalizedTime = s.length > 0 ? stateTime_ / s.length : 1;
  return info;
}

bool Animator::play(std::string_view state) {
  int i = controller_.stateIndex(state);
  if (i < 0) return false;
  enter(i);
  return true;
}

void Animator::enter(int state) {
  state_ = state;
  stateTime_ = 0;
  stateName_ = controller_.states[static_cast<std::size_t>(state)].name;
}

// Call this only for a transition marked valid and with a current state set, because neither the
// parameter index nor the state index is checked here.
bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions)
    if (values_[static_cast<std::size_t>(parameterIndex(c.parameter))] != c.value) return false;
  if (t.atEnd) {
    const AnimatorState& from = controller_.states[static_cast<std::size_t>(state_)];
    // A 1 s state counts as ended from 0.9999 s. Time keeps growing in a looping state, so there
    // the test stays true after the first round.
    if (stateTime_ < from.length - kEndSlack) return false;
  }
  return true;
}

void Animator::lateUpdate() {
  if (state_ < 0) return;
  const engine::Time& time = engine().time();
  float dt = (unscaledTime ? time.unscaledDeltaTime : time.deltaTime) * speed;
  if (!(dt > 0)) return;  // frozen with the game
  stateTime_ += dt;

  // One transition a frame: any-state transitions first, then the current state's own.
  const auto& ts = controller_.transitions;
  int next = -1;
  // Pass 0 looks only at transitions with from -1, pass 1 only at those leaving the current state.
  // Within a pass the first match in list order wins, so the order of the table is its priority.
  for (int pass = 0; pass < 2 && next < 0; ++pass) {
    for (std::size_t i = 0; i < ts.size() && next < 0; ++i) {
      const AnimatorTransition& t = ts[i];
      if (!transitionValid_[i]) continue;
      bool fromAny = t.from == -1;
      if (pass == 0 ? !fromAny : t.from != state_) continue;
      // Without this, an any-state transition whose conditions stay true would re-enter its own
      // state every frame and hold it at time 0.
      if (fromAny && t.to == state_) continue;
      if (conditionsHold(t)) next = t.to;
    }
  }
  // Entering resets the time, so the new state is posed at its start in this same frame and the
  // rest of the step is not carried over.
  if (next >= 0) enter(next);

  const AnimatorState& s = controller_.states[static_cast<std::size_t>(state_)];
  if (s.motion.empty()) return;
  // A state that does not loop goes past 1 here; Motion::apply clamps it, so the object holds the
  // end pose.
  float t = s.length > 0 ? stateTime_ / s.length : 1;
  if (s.loop) t = t - std::floor(t);
  s.motion.apply(transform(), t);
}

}  // namespace animation
