// The game binary's command line: every option parsed into one Options value, which the
// app, the scenario runner and the window (render module) read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string dataDir;                // empty: the user's data folder (or a temporary one)
  std::optional<std::uint64_t> seed;  // unset: fixed 1 headless, drawn at random in a window
  int fps = 60;                       // frames per second of real time (headless frame time 1/fps)
  std::string scene;                  // build index or name; empty: the default first scene
  std::string scenario;               // script to run (implies headless)
  bool dumpScene = false;             // print the scene dump and exit (implies headless)
  bool adTest = false;                // open the ad test panel on the main menu
  bool demo = false;                  // the autopilot plays the career from the stored level
  bool verbose = false;               // information lines on the console, not only in the log file

  // Window and drawing, read by the render module.
  bool fullscreen = false;
  int windowWidth = 0;   // px; 0: the window's default size
  int windowHeight = 0;  // px
  std::optional<int> quality;  // rendering preset: 4 with shadows, 3 without; unset: the game's
  std::string screenshot;  // PNG written after the last frame
  std::optional<int> frames;  // frames to run before exiting; unset: until quit

  // Where the run has no window: asked for, or implied by a scenario or a dump.
  bool runsHeadless() const { return headless || !scenario.empty() || dumpScene; }
};

struct ParsedOptions {
  Options options;
  std::string error;  // one line naming the option and the bad value; empty when fine
  bool ok() const { return error.empty(); }
};

// Parses the arguments after the program name. "--name value" and "--name=value" both work.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The --help text.
std::string usage();

}  // namespace app
