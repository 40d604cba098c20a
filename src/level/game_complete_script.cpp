/*
 * Applies the one outcome of a level. Completion and the failing calls share the done flag, so the
 * first to arrive wins and later ones return without effect. Both paths set the global LevelOver
 * flag, stop the time scale, silence the sounds and ask for ads; completion also stores the
 * reward, the progress and the rate-us counter.
 */
#include "level/game_complete_script.h"

#include "game-state/constants.h"
#include "game-state/pref_keys.h"
#include "game-state/screen_actions.h"
#include "level/level_report.h"
#include "level/vehicle_sound_switch.h"
#include "monetisation/ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace level {

namespace keys = gamestate::keys;
using gamestate::Constants;

const char* failCauseLine(FailCause cause) {
  switch (cause) {
    case FailCause::Water: return "The tanker drove into the water.";
    case FailCause::Obstacle: return "The tanker crashed into an obstacle.";
    case FailCause::OffRoad: return "The tanker left the road.";
    case FailCause::TimeUp: return "The time ran out.";
    // There is no default case, so compilers that check enum switches can point out a newly added
    // cause that has no line.
    case FailCause::Unknown: break;
  }
  return "";
}

void GameCompleteScript::describe(engine::Describer<GameCompleteScript>& d) {
  using Self = GameCompleteScript;
  // The cast on LevelFail picks the overload without a parameter; the bare name would be
  // ambiguous.
  d.field("LevelCompDialog", &Self::LevelCompDialog)
      .field("LevelFailDialog", &Self::LevelFailDialog)
      .field("TimeUpDialog", &Self::TimeUpDialog)
      .field("RateUsDialoge", &Self::RateUsDialoge)
      .field("done", &Self::done)
      .field("sound", &Self::sound)
      .field("failCauseText", &Self::failCauseText)
      .field("starscale", &Self::starscale)
      .operation("LevelComplete", &Self::LevelComplete)
      .operation("LevelFail", static_cast<void (Self::*)()>(&Self::LevelFail))
      .operation("TimeUp", &Self::TimeUp);
}
HW_REGISTER(GameCompleteScript)

void GameCompleteScript::start() {
  done = false;
  if (!prefs().hasKey(keys::rateUsCounter)) prefs().setInt(keys::rateUsCounter, 0);
}

void GameCompleteScript::LevelComplete() {
  if (done) return;
  done = true;
  engine::PrefStore& store = prefs();
  // Reward, next level, unlock and counter reach the disk together: a crash in between
  // would pay the reward again or point "levelno" at a locked level.
  engine::PrefBatch batch(store);
  // Read before levelNo moves on below: the report, the last-level test and the unlock all need
  // the level just finished.
  const int played = gamestate::levelToPlay(store);
  reportLevelComplete(played);
  Constants::LevelOver = true;
  gamestate::addCash(store, kCompletionReward);
  gamestate::setShown(LevelCompDialog, true);
  // Finishing level 14 stores and opens 15; finishing 15 stores 1 and opens nothing.
  if (played != kLastLevel) {
    store.setInt(keys::levelNo, played + 1);
    store.setInt(gamestate::unlockLevelKey(played + 1), gamestate::kOpen);
  } else {
    store.setInt(keys::levelNo, 1);
  }
  silence();
  engine().setTimeScale(0);

  int counter = store.getInt(keys::rateUsCounter);
  // The "never" value is left untouched, which keeps the prompt off for good. Otherwise the
  // counter goes from 0 to 1 on one completion, and on the next it reaches 2, shows the prompt and
  // is stored as 0.
  if (counter != gamestate::kRateUsNever) {
    ++counter;
    if (counter == kRateUsEvery) {
      counter = 0;
      gamestate::setShown(RateUsDialoge, true);  // over the completion dialog, which stays
    }
    store.setInt(keys::rateUsCounter, counter);
  }
  showOutcomeAds();
}

void GameCompleteScript::LevelFail() { fail(FailCause::Unknown); }
void GameCompleteScript::LevelFail(FailCause cause) { fail(cause); }

// A time-up is told to the player with the same failure dialog.
void GameCompleteScript::TimeUp() { fail(FailCause::TimeUp); }

void GameCompleteScript::fail(FailCause cause) {
  if (done) return;
  // An unknown cause gives an empty string, which also clears any text the line held before.
  if (failCauseText) failCauseText->text = failCauseLine(cause);
  gamestate::setShown(LevelFailDialog, true);
  Constants::LevelOver = true;
  engine().setTimeScale(0);
  done = true;
  silence();
  showOutcomeAds();
}

void GameCompleteScript::silence() {
  if (sound) sound->pauseSounds(false);
  pauseVehicleSounds(false);
}

void GameCompleteScript::showOutcomeAds() {
  if (auto* ads = monetisation::AdsManager::instance()) {
    ads->Show_mRecBanner();
    ads->ShowInterstitial();
  }
}

engine::Routine GameCompleteScript::gameFail() {
  // If another outcome lands during the wait, done is already set and the late LevelFail() changes
  // nothing.
  co_await engine::seconds(1.2f);
  LevelFail();
}

}  // namespace level
