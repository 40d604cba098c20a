/*
 * Exercises the engine from one component: saved preferences, random numbers, a delayed call by
 * name, a routine, tilt, the back key and pausing. Starting restores the saved click count and
 * launches the timed work, while update polls input. Click changes all pass through AddAmount,
 * which keeps the count, history, preference and text in step.
 */
#include "scenes/engine_test_probe.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/graphic.h"

namespace scenes {

// Shared by all probes and not restored from preferences: with 5 clicks saved, the first click
// gives clicks 6 but totalClicks 1.
int EngineTestProbe::totalClicks = 0;

// The operation name "MarkReady" must match the string that start passes to invoke.
void EngineTestProbe::describe(engine::Describer<EngineTestProbe>& d) {
  d.field("clicks", &EngineTestProbe::clicks)
      .field("fillStep", &EngineTestProbe::fillStep)
      .field("ready", &EngineTestProbe::ready)
      .field("label", &EngineTestProbe::label)
      .field("tilt", &EngineTestProbe::tilt)
      .field("backPresses", &EngineTestProbe::backPresses)
      .field("panel", &EngineTestProbe::panel)
      .field("counterText", &EngineTestProbe::counterText)
      .field("bar", &EngineTestProbe::bar)
      .field("history", &EngineTestProbe::history)
      .field("roll", &EngineTestProbe::roll_)
      .field("routineTicks", &EngineTestProbe::routineTicks_)
      .staticField("totalClicks", &EngineTestProbe::totalClicks)
      .operation("AddClick", &EngineTestProbe::AddClick)
      .operation("AddAmount", &EngineTestProbe::AddAmount)
      .operation("TogglePanel", &EngineTestProbe::TogglePanel)
      .operation("PressEffect", &EngineTestProbe::PressEffect)
      .operation("ReleaseEffect", &EngineTestProbe::ReleaseEffect)
      .operation("MarkReady", &EngineTestProbe::MarkReady);
}
HW_REGISTER(EngineTestProbe)

void EngineTestProbe::start() {
  clicks = prefs().getInt("clicks");
  roll_ = engine().random().range(0, 1000000);
  showClicks();
  invoke("MarkReady", 1.0f);
  startRoutine(fillBar());
  engine::Log::info("engine test started");
}

void EngineTestProbe::update() {
  tilt = engine().input().acceleration().x;
  if (engine().input().backKeyDown()) {
    // Any positive time scale pauses to 0, and resuming sets 1, so a scale of 0.5 is not restored.
    ++backPresses;
    // The back key pauses and resumes, as it does in a level.
    engine().setTimeScale(engine().timeScale() > 0 ? 0.0f : 1.0f);
    engine::Log::info("back pressed");
  }
}

// The endless loop suspends on each pass, so the first tick comes half a second after the start.
// Ticks count even without a bar.
engine::Routine EngineTestProbe::fillBar() {
  while (true) {
    co_await engine::seconds(0.5f);
    ++routineTicks_;
    if (bar) bar->setFillAmount(bar->fillAmount() + fillStep);
  }
}

void EngineTestProbe::AddClick() { AddAmount(1); }

void EngineTestProbe::AddAmount(int amount) {
  clicks += amount;
  totalClicks += amount;
  // Stores the running total, not the amount: adding 3 to 5 records 8.
  history.push_back(clicks);
  prefs().setInt("clicks", clicks);
  showClicks();
  engine::Log::info("clicked " + std::to_string(clicks));
}

void EngineTestProbe::TogglePanel() {
  if (panel) panel->setActive(!panel->activeSelf());
}

// Sets an absolute scale, so repeated presses don't shrink the button further; release assumes a
// resting scale of 1.
void EngineTestProbe::PressEffect(engine::GameObject* button) {
  if (button) button->transform().setLocalScale({0.8f, 0.8f, 0.8f});
}

void EngineTestProbe::ReleaseEffect(engine::GameObject* button) {
  if (button) button->transform().setLocalScale(engine::Vec3::one());
}

void EngineTestProbe::MarkReady() {
  ready = true;
  label = "ready";
  engine::Log::info("probe ready");
}

void EngineTestProbe::showClicks() {
  if (counterText) counterText->text = "clicks: " + std::to_string(clicks);
}

}  // namespace scenes
