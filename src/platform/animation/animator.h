// A state machine that animates its object: named states with lengths, bool parameters,
// and transitions taken when their conditions hold (or when a state has played to its end).
// It advances in scaled time, so it stands still while the time scale is 0. Transitions are
// taken in the animator's own pass after the frame's updates and routines: a parameter set
// now changes the state later in this frame, and the state read right after setting it is
// still the one that was playing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/motion.h"
#include "platform/engine/component.h"

namespace animation {

struct AnimatorState {
  std::string name;
  float length = 1;  // s
  bool loop = false;
  Motion motion;
};

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  // the bool the parameter must have
};

struct AnimatorTransition {
  int from = -1;  // state index; -1: from any state (never to the state itself)
  int to = 0;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool atEnd = false;  // only once the from-state has played its whole length
};

// The plain definition an animator runs; scene builders fill one and hand it over.
struct AnimatorController {
  std::vector<std::string> parameters;  // bool parameters, false at start
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int stateIndex(std::string_view name) const;  // -1 when absent
};

struct AnimatorStateInfo {
  std::string name;
  float length = 0;          // s
  float normalizedTime = 0;  // played fraction; past 1 once a state has played through
  bool loop = false;
};

class Animator : public engine::Component {
  HW_COMPONENT(Animator)
 public:
  float speed = 1;               // playback rate
  bool unscaledTime = false;     // advance in real time instead of scaled time

  // Starts the controller from its default state, all parameters false. The controller is
  // checked here: a transition to a state that does not exist or a condition on an unknown
  // parameter is logged once and never taken.
  void setController(AnimatorController controller);
  const AnimatorController& controller() const { return controller_; }

  // Unknown parameters are logged once per name and ignored (reads give false).
  void setBool(std::string_view parameter, bool value);
  bool getBool(std::string_view parameter) const;

  // The state playing on a layer (only layer 0 exists; others read as an empty state).
  AnimatorStateInfo currentStateInfo(int layer = 0) const;
  const std::string& currentStateName() const { return stateName_; }
  // Jumps to a state at once (from the start of it); false when there is no such state.
  bool play(std::string_view state);

  void lateUpdate() override;

 private:
  int parameterIndex(std::string_view name) const;
  void warnUnknown(std::string_view name) const;
  bool conditionsHold(const AnimatorTransition& t) const;
  void enter(int state);

  AnimatorController controller_;
  std::vector<bool> values_;
  std::vector<bool> transitionValid_;
  mutable std::vector<std::string> warned_;
  int state_ = -1;
  std::string stateName_;  // shown in dumps and reachable by scenarios
  float stateTime_ = 0;    // s into the current state
};

}  // namespace animation
