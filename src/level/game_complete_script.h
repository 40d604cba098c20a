// GameCompleteScript: ends a level exactly once, as a completion (cash, the next level
// opened, analytics, completion dialog, now and then the rate-us prompt) or as a failure
// or time-up (failure dialog). Every outcome freezes the game, silences it and shows ads.
#pragma once

#include "level/level_sound.h"
#include "platform/engine/component.h"

namespace ui {
class Text;
}  // namespace ui

namespace level {

// Why a level failed, for the failure dialog's cause line.
enum class FailCause { Unknown, Water, Obstacle, OffRoad, TimeUp };
// The line the failure dialog shows for a cause (empty when it is not known).
const char* failCauseLine(FailCause cause);

class GameCompleteScript : public engine::Component {
  HW_COMPONENT(GameCompleteScript)
 public:
  static constexpr int kCompletionReward = 2000;  // cash
  static constexpr int kLastLevel = 15;            // after it the game goes back to level 1
  static constexpr int kRateUsEvery = 2;           // counted completions per rate-us prompt

  engine::GameObject* LevelCompDialog = nullptr;
  engine::GameObject* LevelFailDialog = nullptr;  // shown on failure and on time-up
  engine::GameObject* TimeUpDialog = nullptr;     // no outcome shows it
  engine::GameObject* RateUsDialoge = nullptr;
  bool done = false;  // an outcome has been applied in this level
  SoundManager* sound = nullptr;
  ui::Text* failCauseText = nullptr;  // the failure dialog's line naming the cause

  void start() override;

  void LevelComplete();
  void LevelFail();
  // The same failure, with the cause the dialog names.
  void LevelFail(FailCause cause);
  void TimeUp();
  // Waits 1.2 s of scaled time, then fails the level.
  engine::Routine gameFail();

 private:
  void fail(FailCause cause);
  void silence();         // the scene's and the vehicle's sounds
  void showOutcomeAds();  // the medium rectangle, then an interstitial

  float starscale = 70;  // kept for the data model; nothing uses it
};

}  // namespace level
