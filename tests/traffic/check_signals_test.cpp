// The cars' red-lamp watch: CheckSig raises the shared flag only on a red head, the watch
// looks every half second and clears the flag for everyone when the red goes out or the
// head is gone; CheckSig on nothing does nothing; each start resets the flag.
#include <gtest/gtest.h>

#include "traffic/check_signals.h"
#include "traffic_world.h"

namespace {

using traffic::checkSignals;

class CheckSignalsTest : public traffictest::TrafficWorld {
 protected:
  void SetUp() override {
    TrafficWorld::SetUp();
    checkSignals::StopAtSignal = true;  // left over from an earlier level
    car = engine.createObject("Car")->addComponent<checkSignals>();
    frames(1);
  }
  void TearDown() override { checkSignals::StopAtSignal = false; }
  checkSignals* car = nullptr;
};

TEST_F(CheckSignalsTest, StartResetsTheSharedFlag) { EXPECT_FALSE(checkSignals::StopAtSignal); }

TEST_F(CheckSignalsTest, OnlyARedHeadRaisesTheFlag) {
  struct Case {
    const char* name;
    int lit;  // lamp shown on the head; -1 none
    bool raised;
  };
  for (const Case& c : {Case{"red", 0, true}, Case{"yellow", 1, false}, Case{"green", 2, false}, Case{"dark", -1, false}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* h = head(nullptr, c.name, c.lit);
    checkSignals::StopAtSignal = false;
    car->CheckSig(h);
    EXPECT_EQ(checkSignals::StopAtSignal, c.raised);
    showOnly(h, 2);
    frames(30);
    EXPECT_FALSE(checkSignals::StopAtSignal);
  }
}

TEST_F(CheckSignalsTest, NotRedLeavesARaisedFlagAlone) {
  checkSignals::StopAtSignal = true;
  car->CheckSig(head(nullptr, "Green", 2));
  frames(40);
  EXPECT_TRUE(checkSignals::StopAtSignal);
}

TEST_F(CheckSignalsTest, CheckSigOnNothingDoesNothing) {
  car->CheckSig(nullptr);
  frames(30);
  EXPECT_FALSE(checkSignals::StopAtSignal);
}

TEST_F(CheckSignalsTest, TheWatchLooksEveryHalfSecond) {
  engine::GameObject* h = head(nullptr, "Signal", 0);
  car->CheckSig(h);
  frames(60);  // 1.2 s of red: still raised
  EXPECT_TRUE(checkSignals::StopAtSignal);
  showOnly(h, 2);  // between two looks, 0.2 s after the last one
  frames(14);      // 0.28 s: the next look is at 0.3 s (a frame later at most per look)
  EXPECT_TRUE(checkSignals::StopAtSignal);
  frames(6);
  EXPECT_FALSE(checkSignals::StopAtSignal);
  // Red again: the ended watch does not come back.
  showOnly(h, 0);
  frames(60);
  EXPECT_FALSE(checkSignals::StopAtSignal);
}

TEST_F(CheckSignalsTest, PausedTheWatchWaits) {
  engine::GameObject* h = head(nullptr, "Signal", 0);
  car->CheckSig(h);
  showOnly(h, 2);
  engine.setTimeScale(0);
  frames(100);
  EXPECT_TRUE(checkSignals::StopAtSignal);
  engine.setTimeScale(1);
  frames(26);
  EXPECT_FALSE(checkSignals::StopAtSignal);
}

TEST_F(CheckSignalsTest, AGoneHeadEndsTheWatchAsIfItsRedWentOut) {
  engine::GameObject* h = head(nullptr, "Signal", 0);
  car->CheckSig(h);
  engine.destroy(h);
  frames(30);
  EXPECT_FALSE(checkSignals::StopAtSignal);
}

TEST_F(CheckSignalsTest, AnyWatchThatSeesGreenClearsTheFlagForAll) {
  engine::GameObject* a = head(nullptr, "A", 0);
  engine::GameObject* b = head(nullptr, "B", 0);
  auto* other = engine.createObject("Other")->addComponent<checkSignals>();
  frames(1);
  car->CheckSig(a);
  other->CheckSig(b);
  showOnly(a, 2);  // b stays red
  frames(30);
  EXPECT_FALSE(checkSignals::StopAtSignal);
}

}  // namespace
