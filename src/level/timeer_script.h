// TimeerScript: the fuel panel of a tanker level. At the refinery the bar fills from 0 to
// 100, at the petrol pump it empties to 0, one step per frame; then the panel closes and,
// once its animator's state has played, the level is complete. It also holds the level's
// time allowance and the per-second countdown step with its low-fuel alert.
#pragma once

#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Slider;
class Text;
}  // namespace ui

namespace level {

class GameCompleteScript;

class TimeerScript : public engine::Component {
  HW_COMPONENT(TimeerScript)
 public:
  static constexpr float kFreeModeMinutes = 29;
  static constexpr float kBarFull = 100;
  static constexpr int kLowFuelPercent = 15;
  static constexpr const char* kFillingCaption = "Filling";
  static constexpr const char* kUnloadingCaption = "Unloading";

  float min = 0;   // the level's time allowance (minutes)
  float sec = 60;  // seconds counter, 60 when (re)initialised
  GameCompleteScript* gamecond = nullptr;
  std::vector<float> levelsMin;  // minutes per level, index = level number - 1
  ui::Slider* timebar = nullptr;  // its parent carries the panel's animator ("open", "close")
  ui::Text* percentgText = nullptr;
  int fuelPercentage = 0;
  bool fuelOnceDone = false;  // the low-fuel alert has been shown in this level
  engine::GameObject* FuelShortDialoge = nullptr;
  ui::Text* seconds = nullptr;
  engine::GameObject* time = nullptr;      // scene content; nothing uses it
  engine::GameObject* controls = nullptr;  // scene content; nothing uses it
  std::vector<float> fuelTankValue;        // scene content; nothing uses it
  ui::Text* caption = nullptr;         // the panel's caption: "Filling" (or "Unloading") while the bar runs

  // The allowance and the bar at the control choice: "0 %" on filling levels, "100 %" else.
  void settime();
  // Stops the bar and the countdown, re-reads the allowance and runs the bar fill from
  // where it stands.
  void ResetTime();
  // The end of the bar fill: the level is complete.
  void StartFuelAgain();
  void StartTimeAgain() {}

  // The countdown step, once per second of scaled time; nothing in the game starts it.
  // It counts only after a control choice, raises the low-fuel alert at exactly 15 % and
  // fails the level at 0 seconds.
  engine::Routine countdown();

 private:
  engine::Routine fillBar();
  void finishBar();
  // The allowance of the level being played; unchanged outside `levelsMin`.
  void readLevelMinutes();
  void showBarValue();
};

}  // namespace level
