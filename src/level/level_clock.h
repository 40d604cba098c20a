// LevelClock: the level's elapsed time on the HUD ("04:12"), in game time from the control
// choice on, standing still while the game is paused or the level is over. When the level
// is completed it records the time, shows it with the best time for the level and mode in
// the completion dialog, marks a new best and stores it (bestTimeKey, seconds).
#pragma once

#include <string>

#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace level {

class LevelClock : public engine::Component {
  HW_COMPONENT(LevelClock)
 public:
  ui::Text* clockText = nullptr;          // on the HUD
  engine::GameObject* completeDialog = nullptr;  // shown by the level outcome on completion
  ui::Text* timeText = nullptr;           // in that dialog: "Time 04:12"
  ui::Text* bestText = nullptr;           // "Best 03:55", or "Best 04:12  New best!"

  float elapsed = 0;  // s of game time since the control choice
  bool recorded = false;  // this level's completion has been written

  void update() override;

  // "04:12": whole minutes (two digits at least) and seconds, rounded down.
  static std::string format(float seconds);

 private:
  void record();
};

}  // namespace level
