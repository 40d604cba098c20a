/*
 * Moves the fuel bar towards one of its ends, chosen by Constants::tankFill, and reports the level
 * complete once it arrives. settime prepares allowance, bar and text; ResetTime starts fillBar,
 * which hands over to finishBar, and that calls StartFuelAgain by name after the panel's closing.
 * countdown is a separate routine that shares the bar and `sec`, and both ResetTime and finishBar
 * stop it.
 */
#include "level/timeer_script.h"

#include "game-state/constants.h"
#include "game-state/run_mode.h"
#include "level/game_complete_script.h"
#include "level/level_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/value.h"
#include "platform/ui/graphic.h"
#include "platform/ui/slider.h"

namespace level {

using gamestate::Constants;

namespace {
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};

std::string numberText(float v) { return engine::valueText(engine::Value{v}); }
}  // namespace

void TimeerScript::describe(engine::Describer<TimeerScript>& d) {
  using Self = TimeerScript;
  d.field("min", &Self::min)
      .field("sec", &Self::sec)
      .field("gamecond", &Self::gamecond)
      .field("levelsMin", &Self::levelsMin)
      .field("timebar", &Self::timebar)
      .field("percentgText", &Self::percentgText)
      .field("fuelPercentage", &Self::fuelPercentage)
      .field("fuelOnceDone", &Self::fuelOnceDone)
      .field("FuelShortDialoge", &Self::FuelShortDialoge)
      .field("seconds", &Self::seconds)
      .field("time", &Self::time)
      .field("controls", &Self::controls)
      .field("fuelTankValue", &Self::fuelTankValue)
      .field("caption", &Self::caption)
      .operation("settime", &Self::settime)
      .operation("ResetTime", &Self::ResetTime)
      .operation("StartFuelAgain", &Self::StartFuelAgain)
      .operation("StartTimeAgain", &Self::StartTimeAgain);
}
HW_REGISTER(TimeerScript)

void TimeerScript::readLevelMinutes() {
  // Level numbers start at 1, so level 3 reads levelsMin[2].
  const int index = LevelManager::LevelNumber - 1;
  if (index >= 0 && index < static_cast<int>(levelsMin.size()))
    min = levelsMin[static_cast<std::size_t>(index)];
}

void TimeerScript::showBarValue() {
  if (percentgText && timebar) percentgText->text = numberText(timebar->value()) + " %";
}

void TimeerScript::settime() {
  if (gamestate::freeMode)
    min = kFreeModeMinutes;
  else
    readLevelMinutes();
  sec = 60;
  if (timebar) timebar->maxValue = kBarFull;
  if (Constants::tankFill) {
    if (timebar) timebar->setValue(0);
    if (percentgText) percentgText->text = "0 %";
  } else {
    if (percentgText) percentgText->text = "100 %";
    // `sec` was set to 60 above, so 60 / 60 * 100 puts the bar at 100.
    if (timebar) timebar->setValue(sec / 60 * kBarFull);
  }
}

void TimeerScript::ResetTime() {
  // Without this a second call would leave two fillBar routines running, and the bar would move
  // two steps a frame.
  stopAllRoutines();
  readLevelMinutes();
  sec = 60;
  if (percentgText) percentgText->color = kGreen;
  if (caption) caption->text = Constants::tankFill ? kFillingCaption : kUnloadingCaption;
  startRoutine(fillBar());
}

void TimeerScript::StartFuelAgain() {
  if (gamecond) gamecond->LevelComplete();
}

engine::Routine TimeerScript::fillBar() {
  for (;;) {
    co_await engine::seconds(0);  // one step per frame
    if (!timebar) co_return;
    // The end is tested before the step: filling from 0 to 100 takes 100 steps, and the frame
    // after the last one finishes.
    const float v = timebar->value();
    // The bar's own ends: a bar never set up to 100 still finishes.
    const bool done = Constants::tankFill ? v >= timebar->maxValue : v <= timebar->minValue;
    if (done) {
      finishBar();
      co_return;
    }
    timebar->setValue(Constants::tankFill ? v + 1 : v - 1);
    showBarValue();
  }
}

void TimeerScript::finishBar() {
  // Also ends the countdown, so time running out cannot fail the level while the panel closes.
  stopAllRoutines();
  float closing = 0;
  engine::GameObject* panel = timebar ? timebar->gameObject().parent() : nullptr;
  if (auto* animator = panel ? panel->getComponent<animation::Animator>() : nullptr) {
    animator->setBool("open", false);
    animator->setBool("close", true);
    closing = animator->currentStateInfo(0).length;
  }
  // With no panel or animator `closing` is still 0, so completion does not wait for an animation.
  invoke("StartFuelAgain", closing);
}

engine::Routine TimeerScript::countdown() {
  for (;;) {
    co_await engine::seconds(1);
    // Tested before the decrement: the pass that brings `sec` from 1 to 0 still shows 0, and the
    // level fails on the pass a second later.
    if (sec <= 0) {
      if (gamecond) gamecond->LevelFail(FailCause::TimeUp);  // acts once; later seconds change nothing
      continue;
    }
    if (!Constants::starttime) continue;
    sec -= 1;
    if (seconds) seconds->text = numberText(sec);
    if (timebar) timebar->setValue(timebar->value() - 1);
    // With `min` at 2 and the bar at 18, 18 / 120 * 100 gives 15, the low-fuel mark; the cast
    // drops any fraction.
    const float bar = timebar ? timebar->value() : 0;
    // No allowance (0 minutes or less) shows 0 % rather than dividing by it.
    fuelPercentage = min > 0 ? static_cast<int>(bar / (min * 60) * 100) : 0;
    if (percentgText) percentgText->text = std::to_string(fuelPercentage) + "%";
    if (fuelPercentage == kLowFuelPercent && !fuelOnceDone) {
      // Set before the routine ends, so a countdown started again later does not repeat the alert.
      fuelOnceDone = true;
      if (percentgText) percentgText->color = kRed;
      if (FuelShortDialoge) FuelShortDialoge->setActive(true);
      engine().setTimeScale(0);
      stopAllRoutines();
      co_return;
    }
  }
}

}  // namespace level
