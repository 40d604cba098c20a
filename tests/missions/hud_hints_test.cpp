// What the HUD tells the player round a target: the hint line by state, the bars' captions,
// the passenger count beside the cash, the level clock and the best time on completion.
#include <cmath>

#include "level/level_clock.h"
#include "level/target_hint.h"
#include "missions/mission_world.h"
#include "missions/passenger_count.h"
#include "platform/packages/minimap/map_target.h"

namespace missiontest {
namespace {

using Hint = level::TargetHint::Hint;
using missions::checkparking;

// Brings the truck or the level into a known state, lets a few frames pass so the HUD can catch
// up, and reads the panels' visibility and text. Hints follow the distance to the current target
// and the parking state, while the clock follows game time from the control choice to the outcome.
// Best times live in the stored preferences, so they last over several loads within one test.
class HudHintsTest : public MissionWorld {
 protected:
  level::TargetHint& hint() { return *engine.findObjectOfType<level::TargetHint>(true); }
  level::LevelClock& clock() { return *engine.findObjectOfType<level::LevelClock>(true); }
  missions::PassengerCount& count() { return *engine.findObjectOfType<missions::PassengerCount>(true); }
  // A hidden panel reads as empty, so text left over in it cannot pass for a hint on screen.
  std::string hintText() { return shown(hint().panel) ? hint().text->text : ""; }
  GameObject* levelTarget() { return levelObject ? levelObject->findChild("target") : nullptr; }
  // The truck this far straight short of the place, facing it.
  void shortOf(GameObject* place, float metres) {
    placeTruck(place->transform().position() - place->transform().forward() * metres);
  }
};

TEST_F(HudHintsTest, HintLineByState) {
  startAt(8);
  // Far from the stop: nothing.
  shortOf(stop, 60);
  frames(3);
  EXPECT_EQ(hint().current(), Hint::None);
  EXPECT_FALSE(shown(hint().panel));
  // Within 25 m of the current target.
  shortOf(stop, 20);
  frames(3);
  EXPECT_EQ(hint().current(), Hint::StopInsideTheBox);
  EXPECT_EQ(hintText(), "Stop inside the box");
  // In the box: the bar fills, hold still.
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return pickUpBar() > 0; }, 0.5));
  EXPECT_EQ(hintText(), "Hold still");
  // Counted: the truck is held while the passengers board; no hint.
  ASSERT_TRUE(runUntil([&] { return checkparking::parksucces; }, 1));
  frames();
  EXPECT_EQ(hint().current(), Hint::None);
  EXPECT_FALSE(shown(hint().panel));
  // The level over: no hint, wherever the truck stands.
  ASSERT_TRUE(runUntil([&] { return !checkparking::parksucces && shown(finalPlace); }, 8));
  shortOf(finalPlace, 10);
  frames(3);
  EXPECT_EQ(hintText(), "Stop inside the box") << "the final place is the target now";
  // The truck still stands 10 m from the final place, where the hint was showing a moment ago, so
  // only the outcome can have taken it away.
  lv.outcome->LevelFail(level::FailCause::Obstacle);
  frames();
  EXPECT_EQ(hint().current(), Hint::None);
}

TEST_F(HudHintsTest, FillBayHintGoesOnceThePumpTakesTheTruck) {
  startAt(1);
  GameObject* target = levelTarget();
  ASSERT_NE(target, nullptr);
  // 22 m is inside the 25 m range, so the hint shows before the truck reaches the bay.
  shortOf(target, 22);
  frames(3);
  EXPECT_EQ(hintText(), "Stop inside the box");
  placeTruckOn(target);
  frames(3);
  EXPECT_FALSE(shown(target)) << "the pump's trigger hid itself";
  EXPECT_EQ(hint().current(), Hint::None);
}

TEST_F(HudHintsTest, BarsAreCaptioned) {
  struct Case {
    int level;
    const char* whileFilling;
  };
  // One panel serves two purposes: it reads as fuel on the road and takes the filling or unloading
  // caption once the truck stands on the target.
  for (const Case& c : {Case{1, "Filling"}, Case{2, "Unloading"}}) {
    SCOPED_TRACE(c.level);
    startAt(c.level);
    ASSERT_NE(lv.timer->caption, nullptr);
    EXPECT_EQ(lv.timer->caption->text, "FUEL") << "while driving the panel is the fuel gauge";
    placeTruckOn(levelTarget());
    ASSERT_TRUE(runUntil([&] { return lv.timer->caption->text != "FUEL"; }, 3));
    EXPECT_EQ(lv.timer->caption->text, c.whileFilling);
  }
  startAt(8);
  GameObject* caption = pickupBar->findChild("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getComponent<ui::Text>()->text, "Parking");
  EXPECT_TRUE(shown(caption));
  caption = busBar->findChild("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->getComponent<ui::Text>()->text, "Parking");
  EXPECT_FALSE(shown(caption)) << "the station bar and its caption show only while it fills";
}

TEST_F(HudHintsTest, PassengerCountOnStopLevelsOnly) {
  EXPECT_EQ(missions::PassengerCount::format(3, 9), "Passengers 3 / 9");
  // Level 1 has no passengers to pick up, so the panel has to stay hidden there.
  startAt(1);
  frames();
  EXPECT_FALSE(shown(count().panel));
  startAt(8);
  frames();
  EXPECT_TRUE(shown(count().panel));
  EXPECT_EQ(count().text->text, "Passengers 0 / 3");
  placeTruckOn(stop);
  ASSERT_TRUE(runUntil([&] { return checkparking::passengerloadcount == 3; }, 6));
  frames();
  EXPECT_EQ(count().text->text, "Passengers 3 / 3");
}

TEST_F(HudHintsTest, ClockFormat) {
  // Seconds are cut, not rounded: 59.99 stays 00:59, and 252.5 is 4 minutes and 12.5 seconds,
  // shown as 04:12. Minutes may grow past two digits, and negative or NaN input reads as zero.
  const std::pair<float, const char*> cases[] = {{0, "00:00"},      {59.99f, "00:59"},  {60, "01:00"},
                                                 {252.5f, "04:12"}, {6000, "100:00"},  {-3, "00:00"},
                                                 {NAN, "00:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(level::LevelClock::format(seconds), text) << seconds;
}

TEST_F(HudHintsTest, ClockRunsInGameTimeFromTheControlChoiceAndStandsStillPaused) {
  prefs().setInt("levelno", 1);
  engine.setTimeScale(1);
  // The scene is loaded directly so that frames can pass before a control is chosen, the stretch
  // in which the clock must stand at zero.
  engine.loadSceneNow(leveltest::kLevelScene);
  frames(60);
  EXPECT_FLOAT_EQ(clock().elapsed, 0) << "not before the control choice";
  lv.controls->ButtonControl();
  // A whole number of frames, so the expected time is exactly `running * kDt`; 3.5 seconds lies
  // mid-second, where a small error cannot change the shown 00:03.
  const int running = static_cast<int>(std::lround(3.5f / kDt));
  frames(running);
  EXPECT_NEAR(clock().elapsed, running * kDt, 1e-3f);
  EXPECT_EQ(clock().clockText->text, "00:03");
  lv.controls->PauseButtonClicked(lv.button);
  frames(600);
  EXPECT_NEAR(clock().elapsed, running * kDt, 1e-3f) << "paused";
  EXPECT_EQ(clock().clockText->text, "00:03");
}

// The completion records the time per level and mode; a slower run keeps the best.
TEST_F(HudHintsTest, CompletionShowsTheTimeAndKeepsTheBestPerLevelAndMode) {
  struct Run {
    bool freeMode;
    float seconds;
    const char* best;
    float stored;
    const char* key;
  };
  // The order matters, as each run meets the best time stored by those before it: 70 is the first,
  // 95 is slower and keeps 70, 41.5 beats it. The last 95 is a new best because free mode has its
  // own key.
  const Run runs[] = {
      {false, 70, "Best 01:10  New best!", 70, "besttime1"},
      {false, 95, "Best 01:10", 70, "besttime1"},
      {false, 41.5f, "Best 00:41  New best!", 41.5f, "besttime1"},
      {true, 95, "Best 01:35  New best!", 95, "freebesttime1"},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(r.seconds);
    gamestate::freeMode = r.freeMode;
    startAt(1);
    // Sets the time directly instead of playing for it; the completion records whatever the clock
    // holds.
    clock().elapsed = r.seconds;
    lv.outcome->LevelComplete();
    frames();
    EXPECT_TRUE(clock().recorded);
    EXPECT_EQ(clock().timeText->text, "Time " + level::LevelClock::format(r.seconds));
    EXPECT_EQ(clock().bestText->text, r.best);
    EXPECT_FLOAT_EQ(prefs().getFloat(r.key), r.stored);
    frames(60);
    EXPECT_FLOAT_EQ(clock().elapsed, r.seconds) << "the clock stops with the level";
  }
  EXPECT_FLOAT_EQ(prefs().getFloat("besttime1"), 41.5f) << "free mode kept apart";
  // Completing level 1 moves the stored level on to 2, so a key here would mean the time was filed
  // under the next level.
  EXPECT_FALSE(prefs().hasKey("besttime2"));
  // A failure records nothing.
  startAt(3);
  clock().elapsed = 12;
  lv.outcome->LevelFail(level::FailCause::Obstacle);
  frames();
  EXPECT_FALSE(clock().recorded);
  EXPECT_FALSE(prefs().hasKey("besttime3"));
}

}  // namespace
}  // namespace missiontest
