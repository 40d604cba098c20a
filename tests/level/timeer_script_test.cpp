// The fuel panel: its set-up at the control choice, the bar filling or emptying one step
// per frame and completing the level once after the panel's closing state, the time
// allowance per level and mode, and the per-second countdown with its low-fuel alert.
#include "level_world.h"

namespace leveltest {
namespace {

using gamestate::Constants;

class FuelBarTest : public LevelWorld {
 protected:
  level::TimeerScript& t() { return *lv.timer; }
  void startAt(int levelno) {
    prefs().setInt("levelno", levelno);
    startLevel();
  }
};

TEST_F(FuelBarTest, ControlChoiceSetsUpTheBarInTheLevelsDirection) {
  struct Case {
    int levelno;
    bool freeMode;
    const char* text;
    float bar;
    float minutes;
  };
  const Case cases[] = {{1, false, "0 %", 0, 0.5f},   {2, false, "100 %", 100, 1.0f},
                        {7, false, "0 %", 0, 3.5f},   {2, true, "100 %", 100, 29},
                        {20, false, "0 %", 0, 0.5f}};  // no such level: played as level 1
  for (const Case& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.levelno) + (k.freeMode ? ", free mode" : ""));
    gamestate::freeMode = k.freeMode;
    startAt(k.levelno);
    lv.controls->ButtonControl();
    EXPECT_EQ(lv.percent->text, k.text);
    EXPECT_FLOAT_EQ(lv.bar->value(), k.bar);
    EXPECT_FLOAT_EQ(t().min, k.minutes);
    EXPECT_FLOAT_EQ(t().sec, 60);
  }
}

TEST_F(FuelBarTest, FillsOneStepPerFrameThenCompletesOnceAfterTheStateLength) {
  struct Case {
    int levelno;
    float from;
    int direction;
    const char* last;
  };
  for (const Case& k : {Case{1, 0, +1, "100 %"}, Case{2, 100, -1, "0 %"}}) {
    SCOPED_TRACE("level " + std::to_string(k.levelno));
    startAt(k.levelno);
    lv.controls->ButtonControl();
    lv.panelAnimator->setBool("open", true);
    frames();  // the panel is open and plays its "opened" state
    ASSERT_EQ(lv.panelAnimator->currentStateName(), "opened");
    const int cashBefore = prefs().getInt("cash");
    t().ResetTime();
    EXPECT_EQ(lv.percent->color, (engine::Color{0, 1, 0, 1}));
    for (int i = 1; i <= 100; ++i) {
      frames();
      const std::string expected =
          std::to_string(static_cast<int>(k.from) + k.direction * i) + " %";
      ASSERT_EQ(lv.percent->text, expected) << "frame " << i;
    }
    EXPECT_EQ(lv.percent->text, k.last);
    EXPECT_FALSE(lv.panelAnimator->getBool("close"));
    frames();  // the finish step
    EXPECT_TRUE(lv.panelAnimator->getBool("close"));
    EXPECT_FALSE(lv.panelAnimator->getBool("open"));
    EXPECT_TRUE(t().isInvoking("StartFuelAgain"));
    EXPECT_FALSE(lv.outcome->done);
    // The completion comes once the "opened" state's length has passed, not the closing one's.
    const double finishedAt = engine.time().time;
    ASSERT_TRUE(runUntil([&] { return lv.outcome->done; }, 2.0));
    EXPECT_NEAR(engine.time().time - finishedAt, kOpenLength, kDt + 1e-4);
    EXPECT_TRUE(shown(lv.completeDialog));
    EXPECT_EQ(prefs().getInt("cash"), cashBefore + 2000);
    engine.setTimeScale(1);
    run(1.0);
    EXPECT_EQ(prefs().getInt("cash"), cashBefore + 2000);  // once
    EXPECT_EQ(lv.percent->text, k.last);
  }
}

TEST_F(FuelBarTest, ResetTimeRestartsFromWhereTheBarStands) {
  startAt(1);
  lv.controls->ButtonControl();
  t().ResetTime();
  frames(30);
  EXPECT_EQ(lv.percent->text, "30 %");
  t().ResetTime();  // stops the running fill and starts a fresh one
  frames(10);
  EXPECT_EQ(lv.percent->text, "40 %");
}

// Unlike the control choice, a restart of the bar takes the level's own minutes in free
// mode too, and winds the seconds back to 60.
TEST_F(FuelBarTest, ResetTimeTakesTheLevelsMinutesInBothModes) {
  struct Case {
    int levelno;
    bool freeMode;
    float minutes;
  };
  const Case cases[] = {{1, false, 0.5f}, {2, true, 1.0f}, {7, true, 3.5f},
                        {20, true, 0.5f}};  // no such level: played as level 1
  for (const Case& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.levelno) + (k.freeMode ? ", free mode" : ""));
    gamestate::freeMode = k.freeMode;
    startAt(k.levelno);
    lv.controls->ButtonControl();
    t().sec = 12;
    t().ResetTime();
    EXPECT_FLOAT_EQ(t().min, k.minutes);
    EXPECT_FLOAT_EQ(t().sec, 60);
  }
}

TEST_F(FuelBarTest, BarStepsGoOnWhileTheGameIsFrozen) {
  startAt(1);
  lv.controls->ButtonControl();
  t().ResetTime();
  engine.setTimeScale(0);
  frames(5);
  EXPECT_EQ(lv.percent->text, "5 %");
}

class CountdownTest : public FuelBarTest {
 protected:
  void SetUp() override {
    startAt(1);
    lv.controls->ButtonControl();  // starttime on
    t().min = 1;
  }
};

TEST_F(CountdownTest, StandsStillUntilAControlIsChosen) {
  Constants::starttime = false;
  lv.bar->setValue(50);
  t().startRoutine(t().countdown());
  run(3.0);
  EXPECT_FLOAT_EQ(t().sec, 60);
  EXPECT_FLOAT_EQ(lv.bar->value(), 50);
  Constants::starttime = true;
  run(1.0);
  EXPECT_FLOAT_EQ(t().sec, 59);
}

TEST_F(CountdownTest, CountsSecondsDrainsTheBarAndShowsThePercentage) {
  struct Case {
    float minutes;
    float bar;
    int percent;  // after one step: (bar - 1) / (minutes * 60) * 100, toward zero
    const char* text;
  };
  const Case cases[] = {{1, 50, 81, "81%"}, {2, 100, 82, "82%"}, {0.5f, 20, 63, "63%"},
                        {0, 50, 0, "0%"}, {1, 0, 0, "0%"}};
  for (const Case& k : cases) {
    SCOPED_TRACE("minutes " + std::to_string(k.minutes) + ", bar " + std::to_string(k.bar));
    t().stopAllRoutines();
    t().min = k.minutes;
    t().sec = 60;
    lv.bar->setValue(k.bar);
    t().startRoutine(t().countdown());
    run(1.0);
    EXPECT_FLOAT_EQ(t().sec, 59);
    EXPECT_EQ(lv.seconds->text, "59");
    EXPECT_FLOAT_EQ(lv.bar->value(), std::max(k.bar - 1, 0.0f));
    EXPECT_EQ(t().fuelPercentage, k.percent);
    EXPECT_EQ(lv.percent->text, k.text);
  }
}

TEST_F(CountdownTest, LowFuelAlertAtExactlyFifteenOnce) {
  lv.bar->setValue(11);  // 10 -> 16 %, 9 -> 15 %
  t().startRoutine(t().countdown());
  run(1.0);
  EXPECT_EQ(t().fuelPercentage, 16);
  EXPECT_FALSE(shown(lv.fuelShort));
  run(1.0);
  EXPECT_EQ(t().fuelPercentage, 15);
  EXPECT_TRUE(t().fuelOnceDone);
  EXPECT_TRUE(shown(lv.fuelShort));
  EXPECT_EQ(lv.percent->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(engine.timeScale(), 0);
  // The countdown stopped itself: nothing moves even at normal speed.
  engine.setTimeScale(1);
  run(2.0);
  EXPECT_FLOAT_EQ(t().sec, 58);
  // Started again, the alert is not repeated at 15 %.
  lv.fuelShort->setActive(false);
  lv.bar->setValue(10);
  t().startRoutine(t().countdown());
  run(1.0);
  EXPECT_EQ(t().fuelPercentage, 15);
  EXPECT_FALSE(shown(lv.fuelShort));
  EXPECT_FLOAT_EQ(engine.timeScale(), 1);
}

TEST_F(CountdownTest, FailsTheLevelOnceAtZeroSeconds) {
  t().sec = 2;
  lv.bar->setValue(90);
  t().startRoutine(t().countdown());
  run(2.0);
  EXPECT_FLOAT_EQ(t().sec, 0);
  EXPECT_FALSE(lv.outcome->done);
  run(1.0);
  EXPECT_TRUE(lv.outcome->done);
  EXPECT_TRUE(shown(lv.failDialog));
  EXPECT_TRUE(Constants::LevelOver);
}

TEST_F(CountdownTest, ResetTimeStopsTheCountdown) {
  t().startRoutine(t().countdown());
  t().ResetTime();
  run(2.0);
  EXPECT_FLOAT_EQ(t().sec, 60);
}

}  // namespace
}  // namespace leveltest
