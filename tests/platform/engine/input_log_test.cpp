// Input as read once per frame (back key, held keys, device acceleration) and the log
// capture that tests and scenarios read.
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace {

using engine::Key;
using engine::Log;
using engine::LogLevel;
using enginetest::EngineTest;

// Counts the frames in which it saw the back key go down, as game code reads it.
struct BackReader : engine::Component {
  int seen = 0;
  int lateSeen = 0;
  void update() override { seen += engine().input().backKeyDown(); }
  void lateUpdate() override { lateSeen += engine().input().backKeyDown(); }
};

TEST_F(EngineTest, BackKeyIsDownForExactlyOneFrame) {
  auto* r = eng.createObject("R")->addComponent<BackReader>();
  eng.step(0.02f);
  eng.input().pressBack();
  EXPECT_FALSE(eng.input().backKeyDown()) << "it goes down with the next frame";
  eng.step(0.02f);
  EXPECT_EQ(r->seen, 1);
  EXPECT_EQ(r->lateSeen, 1) << "the same answer all through the frame";
  frames(3);
  EXPECT_EQ(r->seen, 1);
  eng.input().pressBack();
  eng.input().pressBack();  // twice before a frame is one press
  frames(2);
  EXPECT_EQ(r->seen, 2);
}

TEST_F(EngineTest, BackKeyGoesToWhateverHoldsTheFocus) {
  auto* r = eng.createObject("R")->addComponent<BackReader>();
  eng.step(0.02f);
  eng.setFocus(false);  // e.g. a full-screen ad on top
  eng.input().pressBack();
  frames(2);
  EXPECT_EQ(r->seen, 0);
  eng.setFocus(true);
  eng.input().pressBack();
  frames(2);
  EXPECT_EQ(r->seen, 1);
}

TEST_F(EngineTest, KeyEdgesLastOneFrameAndHeldStays) {
  engine::Input& in = eng.input();
  in.setKey(Key::Space, true);
  eng.step(0.02f);
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  eng.step(0.02f);
  EXPECT_FALSE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  in.setKey(Key::Space, false);
  eng.step(0.02f);
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.keyHeld(Key::Space));
  eng.step(0.02f);
  EXPECT_FALSE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.keyDown(Key::W));
}

TEST_F(EngineTest, AccelerationStaysUntilChanged) {
  EXPECT_EQ(eng.input().acceleration(), engine::Vec3{});
  eng.input().setAcceleration({0.25f, -1, 0});
  frames(3);
  EXPECT_EQ(eng.input().acceleration(), (engine::Vec3{0.25f, -1, 0}));
}

TEST_F(EngineTest, LogCaptureKeepsLinesExactlyAndInOrder) {
  std::size_t mark = Log::total();
  Log::info("chalta reh");
  Log::error("dependency check failed");
  Log::info("vehicle no : 3");
  auto lines = Log::since(mark);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->text, "chalta reh");
  EXPECT_EQ(lines[0]->level, LogLevel::Info);
  EXPECT_EQ(lines[1]->level, LogLevel::Error);
  EXPECT_EQ(lines[2]->text, "vehicle no : 3");
  EXPECT_EQ(Log::total(), mark + 3);
  EXPECT_TRUE(Log::since(Log::total()).empty());
  EXPECT_EQ(errors(), std::vector<std::string>{"dependency check failed"});
}

}  // namespace
