// The level outcome: completion rewards, the next level and its unlock key, analytics,
// the rate-us counter, failure and time-up, and that only the first outcome counts.
#include <climits>

#include "support/counted_prefs.h"
#include "level_world.h"
#include "platform/audio/audio_listener.h"

namespace leveltest {
namespace {

using gamestate::Constants;

// Tests set the stored values, start a level, call an outcome on the script and then read back
// prefs, dialogs and the counters.
class OutcomeTest : public LevelWorld {
 protected:
  // The number is stored first because the level being started is chosen from it.
  void startAt(int levelno) {
    prefs().setInt("levelno", levelno);
    startLevel();
  }
  // Looks the script up on every call, so after another startAt the tests reach the script of the
  // new level.
  level::GameCompleteScript& o() { return *lv.outcome; }
};

TEST_F(OutcomeTest, CompletionPaysAndOpensTheNextLevel) {
  struct Case {
    int played;
    int next;
    const char* unlockKey;  // null: none written
  };
  // The last level wraps round: 15 leads to 1, and no unlock key is written for it.
  const Case cases[] = {{7, 8, "unlocklevelno8"}, {1, 2, "unlocklevelno2"}, {14, 15, "unlocklevelno15"},
                        {15, 1, nullptr}};
  for (const Case& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.played));
    prefs().clear();
    prefs().setInt("cash", 500);
    startAt(k.played);
    Impressions impressions;
    // Emptied after the start so that the single call expected below comes from the outcome.
    vehicleSounds.calls.clear();
    o().LevelComplete();
    // 500 stored plus a reward of 2000.
    EXPECT_EQ(prefs().getInt("cash"), 2500);
    EXPECT_EQ(prefs().getInt("levelno"), k.next);
    if (k.unlockKey) {
      EXPECT_EQ(prefs().getInt(k.unlockKey), 1);
    }
    // Runs to 16, one past the last level, to catch a key written for a level that does not exist.
    for (int n = 1; n <= 16; ++n) {
      const std::string key = "unlocklevelno" + std::to_string(n);
      if (!k.unlockKey || key != k.unlockKey) {
        EXPECT_FALSE(prefs().hasKey(key)) << key;
      }
    }
    EXPECT_TRUE(Constants::LevelOver);
    EXPECT_TRUE(o().done);
    EXPECT_TRUE(shown(lv.completeDialog));
    EXPECT_FALSE(shown(lv.failDialog));
    // Time and sound both stop while the dialog is up.
    EXPECT_FLOAT_EQ(engine.timeScale(), 0);
    EXPECT_FLOAT_EQ(audio::AudioListener::volume(), 0);
    EXPECT_EQ(vehicleSounds.calls, std::vector<bool>{false});
    EXPECT_EQ(impressions.count("MRect"), 1);
  }
}

TEST_F(OutcomeTest, CompletionReadsStoredValuesWithinTheGamesRange) {
  struct Case {
    const char* name;
    int cash;
    int levelno;
    int cashAfter;
    int levelnoAfter;
  };
  // 2147483000 + 2000 would pass INT_MAX (2147483647), so the sum has to stop there and not wrap
  // to a negative number. A stored level outside 1 to 15 is played as level 1, so completing it
  // stores 2.
  const Case cases[] = {
      {"cash near the top stops there", 2147483000, 4, INT_MAX, 5},
      {"cash at the top stays", INT_MAX, 4, INT_MAX, 5},
      {"smallest levelno plays level 1", 0, INT_MIN, 2000, 2},
      {"levelno past the last plays level 1", 0, 16, 2000, 2},
      {"levelno 0 plays level 1", 0, 0, 2000, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    prefs().clear();
    prefs().setInt("cash", k.cash);
    startAt(k.levelno);
    // The level played is one less than the next one; this holds because no case here plays level
    // 15, which wraps to 1.
    EXPECT_EQ(level::LevelManager::LevelNumber, k.levelnoAfter - 1);
    o().LevelComplete();
    EXPECT_EQ(prefs().getInt("cash"), k.cashAfter);
    EXPECT_EQ(prefs().getInt("levelno"), k.levelnoAfter);
  }
}

TEST_F(OutcomeTest, CompletionIsOneDurableWrite) {
  auto counted = std::make_unique<gamestatetest::CountedPrefs>();
  // The raw pointer is taken before ownership moves to the engine, as the unique_ptr is empty
  // afterwards.
  auto* store = counted.get();
  engine.setPrefs(std::move(counted));
  startAt(3);
  // Starting a level may write prefs as well, so the count begins here. One write for level, key
  // and cash together means that a crash cannot keep one without the others.
  store->durableWrites = 0;
  o().LevelComplete();
  EXPECT_EQ(store->durableWrites, 1);
  EXPECT_EQ(store->getInt("levelno"), 4);
  EXPECT_EQ(store->getInt("unlocklevelno4"), 1);
  EXPECT_EQ(store->getInt("cash"), 2000);
}

TEST_F(OutcomeTest, CompletionIsReportedWithTheLevelJustPlayed) {
  withAnalytics();
  for (bool freeMode : {false, true}) {
    SCOPED_TRACE(freeMode ? "free mode" : "career");
    gamestate::freeMode = freeMode;
    // Completing moves the stored level on to 8, so it is set back to 7 for the second pass; the
    // report must carry 7, the level played.
    startAt(7);
    o().LevelComplete();
    const auto sent = sentNamed("level_up");
    ASSERT_FALSE(sent.empty());
    const std::vector<analytics::Parameter> expected = {
        {"level_name", "haulwise"}, {"level_name", freeMode ? "snow_mode" : "day_mode"}, {"level", 7}};
    // Compared in order, which matters because two parameters share the name "level_name". The
    // last event is taken since the first pass has already sent one.
    EXPECT_EQ(sent.back().parameters, expected);
  }
  EXPECT_TRUE(sentNamed("level_end").empty());  // nor does a failure report anything
  startAt(3);
  o().LevelFail();
  EXPECT_TRUE(sentNamed("level_end").empty());
}

TEST_F(OutcomeTest, RateUsCounterAsksEverySecondCompletionUnlessRefused) {
  struct Case {
    const char* name;
    int stored;  // INT_MIN: absent
    int afterFirst;
    bool firstAsks;
    int afterSecond;
    bool secondAsks;
  };
  // From 0 a completion counts to 1 without asking; from 1 it asks and goes back to 0. A stored -1
  // means refused and stays as it is.
  const Case cases[] = {
      {"absent", INT_MIN, 1, false, 0, true},
      {"zero", 0, 1, false, 0, true},
      {"one", 1, 0, true, 1, false},
      {"refused", -1, -1, false, -1, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    prefs().clear();
    if (k.stored != INT_MIN) prefs().setInt("rateuscounter", k.stored);
    startAt(3);
    EXPECT_TRUE(prefs().hasKey("rateuscounter"));  // written at start when absent
    if (k.stored == INT_MIN) {
      EXPECT_EQ(prefs().getInt("rateuscounter"), 0);
    }
    o().LevelComplete();
    EXPECT_EQ(prefs().getInt("rateuscounter"), k.afterFirst);
    EXPECT_EQ(shown(lv.rateUsDialog), k.firstAsks);
    EXPECT_TRUE(shown(lv.completeDialog));  // the completion dialog stays
    // Prefs are not cleared here, so the second completion goes on from the counter the first one
    // left.
    startAt(4);
    o().LevelComplete();
    EXPECT_EQ(prefs().getInt("rateuscounter"), k.afterSecond);
    EXPECT_EQ(shown(lv.rateUsDialog), k.secondAsks);
  }
}

TEST_F(OutcomeTest, FailureAndTimeUpShowTheFailureDialog) {
  using O = level::GameCompleteScript;
  // Both methods must end the same way, so one body runs them through member pointers.
  for (void (O::*fail)() : {&O::LevelFail, &O::TimeUp}) {
    prefs().clear();
    startAt(5);
    Impressions impressions;
    vehicleSounds.calls.clear();
    (o().*fail)();
    EXPECT_TRUE(shown(lv.failDialog));
    // Even when time runs out, the general failure dialog is the one shown.
    EXPECT_FALSE(shown(o().TimeUpDialog));
    EXPECT_FALSE(shown(lv.completeDialog));
    EXPECT_TRUE(Constants::LevelOver);
    EXPECT_FLOAT_EQ(engine.timeScale(), 0);
    EXPECT_EQ(vehicleSounds.calls, std::vector<bool>{false});
    EXPECT_EQ(impressions.count("MRect"), 1);
    // Nothing is paid, and the stored level stays so that the same one is played again.
    EXPECT_EQ(prefs().getInt("cash"), 0);
    EXPECT_EQ(prefs().getInt("levelno"), 5);
  }
}

TEST_F(OutcomeTest, OnlyTheFirstOutcomeCounts) {
  using O = level::GameCompleteScript;
  struct Case {
    const char* name;
    std::vector<void (O::*)()> calls;
    bool completed;
  };
  // The first call in a list decides, and the later ones must change nothing.
  const Case cases[] = {
      {"complete twice", {&O::LevelComplete, &O::LevelComplete}, true},
      {"complete then fail", {&O::LevelComplete, &O::LevelFail, &O::TimeUp}, true},
      {"fail then complete", {&O::LevelFail, &O::LevelComplete}, false},
      {"time up then fail then complete", {&O::TimeUp, &O::LevelFail, &O::LevelComplete}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    prefs().clear();
    startAt(6);
    Impressions impressions;
    for (auto call : k.calls) (o().*call)();
    EXPECT_EQ(prefs().getInt("cash"), k.completed ? 2000 : 0);
    EXPECT_EQ(prefs().getInt("levelno"), k.completed ? 7 : 6);
    // A second completion that counted would bring this back to 0 and the cash to 4000.
    EXPECT_EQ(prefs().getInt("rateuscounter"), k.completed ? 1 : 0);
    EXPECT_EQ(shown(lv.completeDialog), k.completed);
    EXPECT_EQ(shown(lv.failDialog), !k.completed);
    EXPECT_EQ(impressions.count("MRect"), 1);
  }
}

TEST_F(OutcomeTest, GameFailWaitsOnePointTwoSeconds) {
  startAt(2);
  o().startRoutine(o().gameFail());
  // 1.1 seconds is still short of the wait and 1.3 in total is past it, which leaves 0.1 on either
  // side for the length of a frame.
  run(1.1);
  EXPECT_FALSE(o().done);
  run(0.2);
  EXPECT_TRUE(o().done);
  EXPECT_TRUE(shown(lv.failDialog));
}

TEST_F(OutcomeTest, ANewLevelSceneRunsAgain) {
  startAt(2);
  o().LevelFail();
  startAt(2);
  // The finished state must not carry over: LevelOver is shared by all levels, and if it or done
  // stayed set, the completion below would be ignored.
  EXPECT_FALSE(o().done);
  EXPECT_FALSE(Constants::LevelOver);
  o().LevelComplete();
  EXPECT_EQ(prefs().getInt("levelno"), 3);
}

}  // namespace
}  // namespace leveltest
