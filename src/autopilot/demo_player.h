// DemoPlayer: the player's hands for --demo, answering the level's dialogs as a player who
// plays the career straight through would: the objective's OK, the button controls, then the
// autopilot drives; "next" on a completion, "restart" on a failure, "not now" to the rating
// prompt, "no" to the fuel offer, and the close button of a full-screen ad once it may be
// closed. Each answer waits a moment of real time so a watcher sees the dialog.
#pragma once

#include "platform/engine/component.h"

namespace level {
class GameCompleteScript;
class GameControl;
}  // namespace level

namespace autopilot {

class Autopilot;

class DemoPlayer : public engine::Component {
  HW_COMPONENT(DemoPlayer)
 public:
  level::GameControl* control = nullptr;
  level::GameCompleteScript* outcome = nullptr;
  Autopilot* pilot = nullptr;
  float readTime = 1.5f;     // real s a dialog stays before it is answered
  float outcomeTime = 3.0f;  // real s the completion or failure dialog stays

  void update() override;

 private:
  // True once `dialog` has been shown for `wait` real seconds (counted from when it showed).
  bool shownFor(const engine::GameObject* dialog, float wait);
  const engine::GameObject* watched_ = nullptr;
  float shownTime_ = 0;
};

}  // namespace autopilot
