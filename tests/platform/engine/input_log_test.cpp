// Input as read once per frame (back key, held keys, device acceleration) and the log
// capture that tests and scenarios read.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "support/temp_folder.h"

#include <fstream>

namespace {

using engine::Key;
using engine::Log;
using engine::LogLevel;
using enginetest::EngineTest;

// Counts the frames in which it saw the back key go down, as game code reads it.
struct BackReader : engine::Component {
  // Adding the bool counts 1 for each frame in which the key was down. The two counters are
  // separate so that a key cleared between update and lateUpdate would show.
  int seen = 0;
  int lateSeen = 0;
  void update() override { seen += engine().input().backKeyDown(); }
  void lateUpdate() override { lateSeen += engine().input().backKeyDown(); }
};

TEST_F(EngineTest, BackKeyIsDownForExactlyOneFrame) {
  auto* r = engine.createObject("R")->addComponent<BackReader>();
  // One frame without a press, so that the component is already started when the press comes.
  engine.step(0.02f);
  engine.input().pressBack();
  EXPECT_FALSE(engine.input().backKeyDown()) << "it goes down with the next frame";
  engine.step(0.02f);
  EXPECT_EQ(r->seen, 1);
  EXPECT_EQ(r->lateSeen, 1) << "the same answer all through the frame";
  // Three more frames must not raise the count, which shows that the press is used up by its one
  // frame.
  frames(3);
  EXPECT_EQ(r->seen, 1);
  engine.input().pressBack();
  engine.input().pressBack();  // twice before a frame is one press
  frames(2);
  EXPECT_EQ(r->seen, 2);
}

TEST_F(EngineTest, BackKeyGoesToWhateverHoldsTheFocus) {
  auto* r = engine.createObject("R")->addComponent<BackReader>();
  engine.step(0.02f);
  // A press made while the game lacks focus must not reach game code in the frames that follow.
  engine.setFocus(false);  // e.g. a full-screen ad on top
  engine.input().pressBack();
  frames(2);
  EXPECT_EQ(r->seen, 0);
  engine.setFocus(true);
  engine.input().pressBack();
  frames(2);
  EXPECT_EQ(r->seen, 1);
}

TEST_F(EngineTest, KeyEdgesLastOneFrameAndHeldStays) {
  engine::Input& in = engine.input();
  // setKey only records the state; the answers of keyDown, keyHeld and keyUp change with the next
  // step, as with the back key.
  in.setKey(Key::Space, true);
  engine.step(0.02f);
  EXPECT_TRUE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  // Nothing was set since the last frame, so the down edge is over while the key still counts as
  // held.
  engine.step(0.02f);
  EXPECT_FALSE(in.keyDown(Key::Space));
  EXPECT_TRUE(in.keyHeld(Key::Space));
  // Letting go gives an up edge for one frame, and held turns false in that same frame.
  in.setKey(Key::Space, false);
  engine.step(0.02f);
  EXPECT_TRUE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.keyHeld(Key::Space));
  engine.step(0.02f);
  EXPECT_FALSE(in.keyUp(Key::Space));
  EXPECT_FALSE(in.keyDown(Key::W));
}

TEST_F(EngineTest, AccelerationStaysUntilChanged) {
  // Zero until a device reports something.
  EXPECT_EQ(engine.input().acceleration(), engine::Vec3{});
  engine.input().setAcceleration({0.25f, -1, 0});
  frames(3);
  EXPECT_EQ(engine.input().acceleration(), (engine::Vec3{0.25f, -1, 0}));
}

TEST_F(EngineTest, LogCaptureKeepsLinesExactlyAndInOrder) {
  // The log is shared by the whole process and may already hold lines, so the test reads only what
  // comes after this mark.
  std::size_t mark = Log::total();
  Log::info("chalta reh");
  Log::error("dependency check failed");
  Log::info("vehicle no : 3");
  auto lines = Log::since(mark);
  // Has to be an ASSERT: the indexing below would run past the end of a shorter list.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->text, "chalta reh");
  EXPECT_EQ(lines[0]->level, LogLevel::Info);
  EXPECT_EQ(lines[1]->level, LogLevel::Error);
  EXPECT_EQ(lines[2]->text, "vehicle no : 3");
  EXPECT_EQ(Log::total(), mark + 3);
  EXPECT_TRUE(Log::since(Log::total()).empty());
  EXPECT_EQ(errors(), std::vector<std::string>{"dependency check failed"});
}

// A player's run: every line to the log file (the previous run's kept as .1), the console
// errors only unless verbose.
TEST_F(EngineTest, LogFileHoldsEveryLineAndTheConsoleOnlyErrorsUnlessVerbose) {
  enginetest::TempFolder dir;
  const std::string path = dir.path() + "/state/haulwise.log";
  // The test does not make the state folder itself, so openFile has to create it.
  ASSERT_TRUE(Log::openFile(path));
  Log::info("first run");
  // Opening the same path again moves the first run's file to .1 and starts an empty one.
  ASSERT_TRUE(Log::openFile(path));
  Log::info("vehicle no : 3");
  Log::error("dependency check failed");
  // Closed before reading, so that every line has reached the disk.
  Log::closeFile();
  auto read = [](const std::string& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  };
  // Error lines carry the prefix "error: " in the file; info lines are written as they are.
  EXPECT_EQ(read(path), (std::vector<std::string>{"vehicle no : 3", "error: dependency check failed"}));
  EXPECT_EQ(read(path + ".1"), std::vector<std::string>{"first run"});
  // The 300 letters make a name longer than the 255 bytes common file systems allow, so the folder
  // cannot be made and openFile has to return false.
  EXPECT_FALSE(Log::openFile(dir.path() + "/no/such\0/../" + std::string(300, 'x') + "/log"));

  // Echo is a setting of the whole process, so it is kept here and put back at the end for the
  // tests that follow.
  const bool echoWas = Log::echo();
  Log::setEcho(true);
  for (bool verbose : {false, true}) {
    Log::setEchoInfo(verbose);
    EXPECT_TRUE(Log::echoes(LogLevel::Error));
    EXPECT_EQ(Log::echoes(LogLevel::Info), verbose);
  }
  Log::setEcho(echoWas);
}

}  // namespace
