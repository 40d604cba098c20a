// Frame time as components read it: scaled and real frame time, time scale, frame count.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;

struct TimeCase {
  const char* name;
  float timeScale;
  float frameTime;  // real s per frame
  int frames;
  float deltaTime;  // scaled s of the last frame
  double time;      // scaled s in all
};
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TimeTest : public EngineTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeTest, ScaledAndRealTime) {
  const TimeCase& k = GetParam();
  engine.setTimeScale(k.timeScale);
  frames(k.frames, k.frameTime);
  const engine::Time& t = engine.time();
  EXPECT_FLOAT_EQ(t.timeScale, k.timeScale);
  EXPECT_FLOAT_EQ(t.deltaTime, k.deltaTime);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, k.frameTime);
  EXPECT_NEAR(t.time, k.time, 1e-5);
  EXPECT_NEAR(t.unscaledTime, k.frameTime * k.frames, 1e-5);
  EXPECT_EQ(t.frameCount, static_cast<std::uint64_t>(k.frames));
}

INSTANTIATE_TEST_SUITE_P(Table, TimeTest,
                         ::testing::Values(TimeCase{"normal", 1, 0.02f, 5, 0.02f, 0.1},
                                           TimeCase{"half speed", 0.5f, 0.1f, 4, 0.05f, 0.2},
                                           TimeCase{"paused", 0, 0.1f, 3, 0, 0},
                                           TimeCase{"double speed", 2, 0.25f, 2, 0.5f, 1.0}),
                         enginetest::CaseName());

TEST_F(EngineTest, TimeScaleChangeCountsFromNextFrameAndNeverGoesNegative) {
  struct Pauser : engine::Component {
    float seen = -1;
    void update() override {
      engine().setTimeScale(0);
      seen = engine().time().deltaTime;
    }
  };
  auto* p = engine.createObject("P")->addComponent<Pauser>();
  engine.step(0.1f);
  EXPECT_FLOAT_EQ(p->seen, 0.1f) << "this frame's time was fixed when it began";
  engine.step(0.1f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0);
  EXPECT_NEAR(engine.time().time, 0.1, 1e-6);

  engine.setTimeScale(-3);
  EXPECT_EQ(engine.timeScale(), 0);
  engine.setTimeScale(1);
  engine.step(-1);  // a clock that went backwards counts as no time
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0);
  EXPECT_EQ(engine.time().frameCount, 3u);
}

TEST_F(EngineTest, TimeSinceLevelLoadStartsAtEachScene) {
  frames(5, 0.1f);
  engine.newEmptyScene("Next");
  frames(2, 0.1f);
  EXPECT_NEAR(engine.time().timeSinceLevelLoad(), 0.2, 1e-5);
}

}  // namespace
