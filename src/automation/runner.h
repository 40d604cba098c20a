// Plays a scenario script against a running engine and reports as the automation contract
// says: exit status 0 "scenario passed: N expectations", 1 "FILE:LINE: expected … but …"
// followed by the last 20 log lines, 2 "FILE:LINE: …" when the script cannot be run.
// Every line is compiled before the first frame, so a malformed line runs nothing. The run
// then loads the start scene (the game's first scene, or --scene) and runs its first frame
// before the first line, as the game itself would start. Button presses and other input
// happen between frames; what they start (a scene load, say) shows after the next frame.
#pragma once

#include <ostream>
#include <string>

#include "automation/script.h"

namespace engine {
class Engine;
}  // namespace engine

namespace automation {

class CommandTable;

struct RunConfig {
  int fps = 60;         // frames per second; a frame is 1/fps s of real time
  int startScene = -1;  // loaded (and its first frame run) before the first line; -1: none
  bool dumpAtEnd = false;  // print the scene dump when the run ends (before the result line)
};

enum ExitStatus { kPassed = 0, kFailed = 1, kScriptError = 2 };

// out: the dump and the passed line; err: failures and script errors.
int runScenario(engine::Engine& engine, const Script& script, const RunConfig& config, std::ostream& out,
                std::ostream& err, const CommandTable& table);
int runScenario(engine::Engine& engine, const Script& script, const RunConfig& config, std::ostream& out,
                std::ostream& err);
// Reads and splits the file first; an unreadable file is a script error.
int runScenarioFile(engine::Engine& engine, const std::string& path, const RunConfig& config, std::ostream& out,
                    std::ostream& err);

// Lines of the log kept with a failure.
inline constexpr std::size_t kFailureLogLines = 20;

}  // namespace automation
