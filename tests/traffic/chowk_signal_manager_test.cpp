// The intersection cycle: every step of both cycles with its lamps and its length, one
// lamp per head, all heads changing in the same frame, step 1 at once, zero and negative
// delays lasting a frame, nothing moving at time scale 0, a three-way intersection's
// fourth head left as the scene set it, and a cycle that stays stopped once disabled.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "traffic/chowk_signal_manager.h"
#include "traffic_world.h"

namespace {

using traffic::ChowkSignalManager;

constexpr float kFrame = 1.0f / 16;  // exact in binary, so step lengths are whole frames

class ChowkSignalManagerTest : public traffictest::TrafficWorld {
 protected:
  ChowkSignalManager* intersection(int type, int heads, float green, float yellow, float red) {
    engine::GameObject* x = engine.createObject("Chowk");
    x->setActive(false);
    for (int h = 0; h < heads; ++h) head(x, "Signal " + std::to_string(h + 1), 2);
    auto* m = x->addComponent<ChowkSignalManager>();
    m->signalChowkType = type;
    m->greenLightDelay = green;
    m->YellowLightDelay = yellow;
    m->RedLightDelay = red;
    return m;
  }
  // One letter a head: R, Y or G for the one lamp shown, '-' for none, '*' for several.
  static std::string lamps(const engine::GameObject& x) {
    std::string s;
    for (int h = 0; h < x.childCount(); ++h) {
      int shown = 0;
      char which = '-';
      for (int l = 0; l < 3; ++l)
        if (const engine::GameObject* lamp = x.child(h)->child(l); lamp && lamp->activeSelf()) {
          ++shown;
          which = "RYG"[l];
        }
      s += shown > 1 ? '*' : which;
    }
    return s;
  }
  // The lamps after each of n frames, as runs of equal frames.
  std::vector<std::pair<std::string, int>> runs(const engine::GameObject& x, int n) {
    std::vector<std::pair<std::string, int>> out;
    for (int i = 0; i < n; ++i) {
      engine.step(kFrame);
      std::string now = lamps(x);
      if (!out.empty() && out.back().first == now)
        ++out.back().second;
      else
        out.emplace_back(now, 1);
    }
    return out;
  }
};

enum Delay { Green, Yellow, Red };

struct CycleCase {
  const char* name;
  int type;
  int heads;
  bool fourthLit;  // a three-way intersection's spare head shows red and green together
  float green, yellow, red;
  std::vector<std::pair<std::string, Delay>> cycle;  // lamps of heads 0.. and which delay
};

int framesOf(const CycleCase& c, Delay d) {
  const float s = d == Green ? c.green : d == Yellow ? c.yellow : c.red;
  return s > 0 ? static_cast<int>(s / kFrame + 0.5f) : 1;
}

const std::vector<std::pair<std::string, Delay>> kThree = {
    {"GRR", Green}, {"YYR", Yellow}, {"RGR", Red}, {"RYY", Yellow}, {"RRG", Green}, {"YRY", Yellow}};
const std::vector<std::pair<std::string, Delay>> kThreeWithSpare = {
    {"GRR*", Green}, {"YYR*", Yellow}, {"RGR*", Red}, {"RYY*", Yellow}, {"RRG*", Green}, {"YRY*", Yellow}};
const std::vector<std::pair<std::string, Delay>> kFour = {
    {"GRRR", Green}, {"YYRR", Yellow}, {"RGRR", Red}, {"RYYR", Yellow},
    {"RRGR", Green}, {"RRYY", Yellow}, {"RRRG", Red}, {"YRRY", Yellow}};

TEST_F(ChowkSignalManagerTest, CyclesStepByStepWithTheirWaits) {
  const CycleCase cases[] = {
      {"three-way", 3, 3, false, 1, 0.25f, 0.5f, kThree},
      {"three-way leaves its fourth head alone", 3, 4, true, 1, 0.25f, 0.5f, kThreeWithSpare},
      {"four-way", 4, 4, false, 1, 0.25f, 0.5f, kFour},
      {"any other type is four-way", 0, 4, false, 0.75f, 0.125f, 1.5f, kFour},
      {"zero delays last a frame", 4, 4, false, 0, 0, 0, kFour},
      {"negative delays last a frame", 3, 3, false, -2, 0, -1, kThree},
      {"a zero yellow between greens", 3, 3, false, 0.5f, 0, 0.25f, kThree},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChowkSignalManager* m = intersection(c.type, c.heads, c.green, c.yellow, c.red);
    engine::GameObject& x = m->gameObject();
    if (c.fourthLit) {
      x.child(3)->child(0)->setActive(true);
      x.child(3)->child(1)->setActive(false);
      x.child(3)->child(2)->setActive(true);
    }
    x.setActive(true);
    std::vector<std::pair<std::string, int>> want;
    int total = 0;
    for (int lap = 0; lap < 2; ++lap)
      for (const auto& [l, d] : c.cycle) {
        want.emplace_back(l, framesOf(c, d));
        total += framesOf(c, d);
      }
    // Two whole cycles, then the third begins with step 1 again.
    auto got = runs(x, total + 1);
    want.emplace_back(c.cycle.front().first, 1);
    EXPECT_EQ(got, want);
    engine.destroy(&x);
    frames(1);
  }
}

TEST_F(ChowkSignalManagerTest, OneCycleLastsItsSumOfDelays) {
  struct Case {
    int type, heads;
    float expectSeconds;  // 2 g + r + 3 y (three-way), 2 g + 2 r + 4 y (four-way)
  };
  for (const Case& c : {Case{3, 3, 2 * 1 + 0.5f + 3 * 0.25f}, Case{4, 4, 2 * 1 + 2 * 0.5f + 4 * 0.25f}}) {
    ChowkSignalManager* m = intersection(c.type, c.heads, 1, 0.25f, 0.5f);
    m->gameObject().setActive(true);
    auto got = runs(m->gameObject(), static_cast<int>(c.expectSeconds / kFrame) + 1);
    // The frame after one whole cycle is the first of the next: head 0 green again.
    EXPECT_EQ(got.back(), (std::pair<std::string, int>{c.heads == 3 ? "GRR" : "GRRR", 1}));
    engine.destroy(&m->gameObject());
    frames(1);
  }
}

TEST_F(ChowkSignalManagerTest, StepOneShowsAtOnce) {
  ChowkSignalManager* m = intersection(4, 4, 8, 2, 8);
  m->gameObject().setActive(true);
  engine.step(kFrame);
  EXPECT_EQ(lamps(m->gameObject()), "GRRR");
}

TEST_F(ChowkSignalManagerTest, NothingChangesWhilePaused) {
  for (float delay : {0.0f, 0.25f}) {
    SCOPED_TRACE(delay);
    ChowkSignalManager* m = intersection(4, 4, delay, delay, delay);
    m->gameObject().setActive(true);
    engine.step(kFrame);
    engine.setTimeScale(0);
    auto paused = runs(m->gameObject(), 40);
    EXPECT_EQ(paused, (std::vector<std::pair<std::string, int>>{{"GRRR", 40}}));
    engine.setTimeScale(1);
    // Step 1 has had its first running frame: a zero delay is over with the next one, a
    // quarter second has three frames to go.
    auto resumed = runs(m->gameObject(), 4);
    EXPECT_EQ(resumed.front(), (delay > 0 ? std::pair<std::string, int>{"GRRR", 3} : std::pair<std::string, int>{"YYRR", 1}));
    engine.destroy(&m->gameObject());
    frames(1);
  }
}

TEST_F(ChowkSignalManagerTest, StaysStoppedOnceDisabled) {
  ChowkSignalManager* m = intersection(4, 4, 0.25f, 0.25f, 0.25f);
  engine::GameObject& x = m->gameObject();
  x.setActive(true);
  runs(x, 6);  // into step 2
  const std::string before = lamps(x);
  x.setActive(false);
  frames(20, kFrame);
  x.setActive(true);
  auto got = runs(x, 40);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{{before, 40}}));
}

TEST_F(ChowkSignalManagerTest, MissingHeadsAndLampsAreSkippedAndNamedOnce) {
  ChowkSignalManager* m = intersection(4, 2, 0, 0, 0);
  engine::GameObject& x = m->gameObject();
  x.child(1)->child(2)->setParent(nullptr);  // head 1 loses its green lamp
  x.setActive(true);
  auto got = runs(x, 8);
  EXPECT_EQ(got.front().first, "GR");
  int said = 0;
  for (const std::string& l : logged()) said += l.rfind("ChowkSignalManager on Chowk:", 0) == 0;
  EXPECT_EQ(said, 1);
}

}  // namespace
