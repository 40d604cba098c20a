/*
 * Each frame finds the one thing on top, a full-screen ad or else the first dialog on show in a
 * fixed order, and times it with shownFor. When the wait is up, update calls the matching handler
 * on the level's control object. One timer and one remembered dialog serve every case, so only one
 * dialog is timed at once and a change of dialog starts the count again.
 */
#include "autopilot/demo_player.h"

#include "autopilot/autopilot.h"
#include "level/game_complete_script.h"
#include "level/game_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/packages/ads-sdk/ads_sdk.h"

namespace autopilot {

void DemoPlayer::describe(engine::Describer<DemoPlayer>& d) {
  d.field("control", &DemoPlayer::control)
      .field("outcome", &DemoPlayer::outcome)
      .field("pilot", &DemoPlayer::pilot)
      .field("readTime", &DemoPlayer::readTime)
      .field("outcomeTime", &DemoPlayer::outcomeTime);
}
HW_REGISTER(DemoPlayer)

namespace {
bool shown(const engine::GameObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); }
}  // namespace

bool DemoPlayer::shownFor(const engine::GameObject* dialog, float wait) {
  if (dialog != watched_) {
    watched_ = dialog;
    shownTime_ = 0;
  }
  // Unscaled time keeps the wait running while the game's time scale is 0.
  shownTime_ += engine().time().unscaledDeltaTime;
  if (shownTime_ < wait) return false;
  // Forgetting the dialog makes one that stays up count as new next frame, so its answer repeats
  // after another full wait, not every frame.
  watched_ = nullptr;
  return true;
}

void DemoPlayer::update() {
  if (!control || !outcome) return;
  // An ad hides the dialogs from the checks below. Timing it as nullptr also drops the dialog
  // being watched, which gets its full wait again after the ad.
  if (ads::Sdk* sdk = ads::find(engine()); sdk && sdk->fullscreenShown()) {
    if (shownFor(nullptr, readTime)) sdk->closeFullscreen();
    return;
  }
  // The topmost dialog first: rating over completion, completion over everything else.
  if (shown(outcome->RateUsDialoge)) {
    if (shownFor(outcome->RateUsDialoge, readTime)) control->RateUs_NotNow();
  } else if (shown(outcome->LevelCompDialog)) {
    if (shownFor(outcome->LevelCompDialog, outcomeTime)) control->NextLevelButtonClicked(nullptr);
  } else if (shown(outcome->LevelFailDialog)) {
    if (shownFor(outcome->LevelFailDialog, outcomeTime)) control->RestartButtonClicked(nullptr);
  } else if (shown(control->fuelDialoge)) {
    if (shownFor(control->fuelDialoge, readTime)) control->FuelDialogeNo();
  } else if (shown(control->ObjectiveDialoge)) {
    if (shownFor(control->ObjectiveDialoge, readTime)) control->objectiveok();
  } else if (shown(control->controldialoge)) {
    if (shownFor(control->controldialoge, readTime)) {
      control->ButtonControl();
      if (pilot) pilot->engaged = true;
    }
  } else {
    // With nothing on show the count is cleared, so a dialog that closes and reopens starts from
    // zero.
    watched_ = nullptr;
    shownTime_ = 0;
  }
}

}  // namespace autopilot
