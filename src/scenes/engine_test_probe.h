// A component for the engine test scene: fields of every kind the describe table knows
// (private and static ones included), operations that buttons bind to, a routine, a
// scheduled call and the device input, so scenarios can exercise the runner end to end.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

namespace scenes {

class EngineTestProbe : public engine::Component {
  HW_COMPONENT(EngineTestProbe)
 public:
  int clicks = 0;           // restored from the "clicks" pref on start
  float fillStep = 0.1f;    // fill added to the bar every half second of scaled time
  bool ready = false;       // set by the scheduled call one second after start
  std::string label = "waiting";
  float tilt = 0;           // device sideways acceleration last read, g
  int backPresses = 0;
  engine::GameObject* panel = nullptr;
  ui::Text* counterText = nullptr;
  ui::Image* bar = nullptr;
  std::vector<int> history;  // click counts, one entry per click

  static int totalClicks;   // over every probe of the run

  // Bindable operations.
  void AddClick();
  void AddAmount(int amount);
  void TogglePanel();
  void PressEffect(engine::GameObject* button);
  void ReleaseEffect(engine::GameObject* button);
  void MarkReady();

  void start() override;
  void update() override;

 private:
  engine::Routine fillBar();
  void showClicks();

  int roll_ = 0;          // one random draw at start; the seed fixes it
  int routineTicks_ = 0;  // half-second ticks of the fill routine
};

}  // namespace scenes
