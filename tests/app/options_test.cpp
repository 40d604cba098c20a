// The command line: every option and the one-line errors for bad ones.
#include <gtest/gtest.h>

#include "app/options.h"

namespace app {
namespace {

// One command line holds both spellings of a value: --seed takes the next argument, --fps=30
// carries its own. The seed is 2^64 - 1, the largest a 64-bit unsigned field holds, so parsing
// through a signed or floating type would show up here. "out.PNG" passes because the .png ending
// is matched without regard to case, and the name is kept as typed.
TEST(Options, EveryOptionParses) {
  ParsedOptions p = parseOptions({"--headless", "--data-dir", "/tmp/d", "--seed", "18446744073709551615", "--fps=30",
                                  "--scene", "Level", "--scenario", "a.scn", "--dump-scene", "--windowed", "800x600",
                                  "--quality", "3", "--screenshot", "out.PNG", "--frames", "12", "--ad-test", "--verbose"});
  ASSERT_TRUE(p.ok()) << p.error;
  const Options& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, UINT64_MAX);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.scene, "Level");
  EXPECT_EQ(o.scenario, "a.scn");
  EXPECT_TRUE(o.dumpScene);
  EXPECT_EQ(o.windowWidth, 800);
  EXPECT_EQ(o.windowHeight, 600);
  EXPECT_EQ(o.quality, 3);
  EXPECT_EQ(o.screenshot, "out.PNG");
  EXPECT_EQ(o.frames, 12);
  EXPECT_TRUE(o.adTest);
  EXPECT_TRUE(o.verbose);
}

// Quality, seed and frames stay empty rather than take a default number, so a caller can tell "not
// given" from a given value.
TEST(Options, Defaults) {
  ParsedOptions p = parseOptions({});
  ASSERT_TRUE(p.ok());
  EXPECT_FALSE(p.options.runsHeadless());
  EXPECT_EQ(p.options.fps, 60);
  EXPECT_FALSE(p.options.quality.has_value()) << "the game's own preset unless asked";
  EXPECT_FALSE(p.options.seed.has_value());
  EXPECT_FALSE(p.options.frames.has_value());
}

// Asks runsHeadless() rather than the headless field, since neither command line here contains
// --headless.
TEST(Options, ScenarioAndDumpImplyHeadless) {
  EXPECT_TRUE(parseOptions({"--scenario", "x.scn"}).options.runsHeadless());
  EXPECT_TRUE(parseOptions({"--dump-scene"}).options.runsHeadless());
}

// The later flag also undoes what the earlier one stored: --fullscreen puts the width back from
// 640 to 0, and --windowed turns fullscreen off again.
TEST(Options, FullscreenAndWindowedTheLastOneWins) {
  Options a = parseOptions({"--windowed", "640x480", "--fullscreen"}).options;
  EXPECT_TRUE(a.fullscreen);
  EXPECT_EQ(a.windowWidth, 0);
  Options b = parseOptions({"--fullscreen", "--windowed", "640x480"}).options;
  EXPECT_FALSE(b.fullscreen);
  EXPECT_EQ(b.windowWidth, 640);
}

// Messages are compared whole, so rewording one means changing its row. The rows sit on the edges:
// 0 and 1001 lie just outside 1 to 1000, 18446744073709551616 is one more than the largest seed,
// "6O" ends in a letter, and " 5" shows that leading space is refused.
TEST(Options, BadCommandLinesNameTheFlag) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--nope"}, "haulwise: unknown option '--nope' (see --help)"},
      {{"-x"}, "haulwise: unknown option '-x' (see --help)"},
      {{"file.scn"}, "haulwise: unexpected argument 'file.scn' (see --help)"},
      {{"--fps"}, "haulwise: --fps needs a value"},
      {{"--fps", "0"}, "haulwise: bad value '0' for --fps (expected a whole number from 1 to 1000)"},
      {{"--fps", "1001"}, "haulwise: bad value '1001' for --fps (expected a whole number from 1 to 1000)"},
      {{"--fps", "6O"}, "haulwise: bad value '6O' for --fps (expected a whole number from 1 to 1000)"},
      {{"--seed", "-1"}, "haulwise: bad value '-1' for --seed (expected a whole number)"},
      {{"--seed", "18446744073709551616"}, "haulwise: bad value '18446744073709551616' for --seed (expected a whole number)"},
      {{"--seed", " 5"}, "haulwise: bad value ' 5' for --seed (expected a whole number)"},
      {{"--data-dir="}, "haulwise: bad value '' for --data-dir (expected a folder)"},
      {{"--scene", ""}, "haulwise: bad value '' for --scene (expected a scene number or name)"},
      {{"--quality", "2"}, "haulwise: bad value '2' for --quality (expected 3 or 4)"},
      {{"--windowed", "800"}, "haulwise: bad value '800' for --windowed (expected WIDTHxHEIGHT, e.g. 1280x720)"},
      {{"--windowed", "0x600"}, "haulwise: bad value '0x600' for --windowed (expected WIDTHxHEIGHT, e.g. 1280x720)"},
      {{"--screenshot", ".png"}, "haulwise: bad value '.png' for --screenshot (expected a file name ending in .png)"},
      {{"--frames", "-1"}, "haulwise: bad value '-1' for --frames (expected a whole number of frames)"},
      {{"--help=1"}, "haulwise: --help takes no value (got '1')"},
      {{"--scenario", "a\nb"}, ""},  // a value may hold anything; only the message must stay one line
      {{"--fps", "x\ny"}, "haulwise: bad value 'x?y' for --fps (expected a whole number from 1 to 1000)"},
  };
  for (const auto& [args, message] : cases) {
    ParsedOptions p = parseOptions(args);
    // An empty message marks a command line that must be accepted.
    if (*message == '\0') {
      EXPECT_TRUE(p.ok()) << p.error;
      continue;
    }
    EXPECT_EQ(p.error, message);
    // A line break inside a bad value is printed as '?', as in 'x?y', which keeps the error to one
    // line.
    EXPECT_EQ(p.error.find('\n'), std::string::npos);
  }
}

// The list is kept by hand: a new option is checked here once its flag is added.
TEST(Options, UsageListsEveryOption) {
  const std::string text = usage();
  for (const char* flag : {"--help", "--version", "--headless", "--data-dir", "--seed", "--fps", "--scene",
                           "--scenario", "--dump-scene", "--fullscreen", "--windowed", "--quality", "--screenshot",
                           "--frames", "--ad-test", "--verbose"})
    EXPECT_NE(text.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace app
