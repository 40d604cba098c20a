#include "automation/runner.h"

#include <fstream>
#include <sstream>

#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/scene_dump.h"
#include "automation/session.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace automation {

namespace {

struct CompiledLine {
  int number;
  std::string command;
  Action action;
};

// Lines that only set up the world around the game (store, network, clock, ads, device)
// run before the start scene is built, so a script can start the game offline or with
// saved progress; a `scene` line before any other makes the start scene unnecessary.
bool setsUpBeforeStart(const std::string& command) {
  static const char* const kSetup[] = {"pref", "net", "clock", "ads", "focus", "tilt", "mark"};
  for (const char* c : kSetup)
    if (command == c) return true;
  return false;
}

std::string where(const Script& script, int line) { return script.fileName + ":" + std::to_string(line) + ": "; }

void printLastLog(std::ostream& err) {
  const auto& lines = engine::Log::lines();
  std::size_t first = lines.size() > kFailureLogLines ? lines.size() - kFailureLogLines : 0;
  for (std::size_t i = first; i < lines.size(); ++i)
    err << (lines[i].level == engine::LogLevel::Error ? "error: " : "") << lines[i].text << "\n";
}

}  // namespace

int runScenario(engine::Engine& engine, const Script& script, const RunConfig& config, std::ostream& out,
                std::ostream& err) {
  return runScenario(engine, script, config, out, err, standardCommands());
}

int runScenario(engine::Engine& engine, const Script& script, const RunConfig& config, std::ostream& out,
                std::ostream& err, const CommandTable& table) {
  // Compile every line first: a bad line anywhere runs nothing.
  std::vector<CompiledLine> program;
  for (const ScriptLine& line : script.lines) {
    try {
      const Token& first = line.tokens.front();
      const CommandEntry* entry = first.quoted ? nullptr : table.command(first.text);
      if (!entry) throw ScriptError("unknown command '" + first.text + "'");
      Args args(line.tokens, 1, line.tokens.size());
      try {
        program.push_back({line.number, first.text, entry->compile(args, table)});
      } catch (const TokenError& e) {
        throw ScriptError(std::string(e.what()) + " (usage: " + entry->usage + ")");
      }
    } catch (const ScriptError& e) {
      err << where(script, line.number) << e.what() << "\n";
      return kScriptError;
    }
  }

  Session session(engine, table, config.fps, out);
  session.mark();
  int lineNumber = 0;
  try {
    std::size_t firstPlayed = 0;
    while (firstPlayed < program.size() && setsUpBeforeStart(program[firstPlayed].command)) ++firstPlayed;
    bool startsWithScene = firstPlayed < program.size() && program[firstPlayed].command == "scene";
    auto loadStartScene = [&] {
      if (config.startScene < 0 || startsWithScene) return;
      if (!engine.buildList().builder(config.startScene))
        throw ScriptError("start scene " + std::to_string(config.startScene) + " is not in the build list");
      engine.loadSceneNow(config.startScene);
      session.advance(1);
    };
    if (firstPlayed == program.size()) loadStartScene();
    for (std::size_t i = 0; i < program.size(); ++i) {
      const CompiledLine& line = program[i];
      if (i == firstPlayed) loadStartScene();
      lineNumber = line.number;
      session.setLine(line.number);
      line.action(session);
    }
  } catch (const ScriptError& e) {
    err << where(script, lineNumber) << e.what() << "\n";
    return kScriptError;
  } catch (const Failure& e) {
    err << where(script, lineNumber) << e.what() << "\n";
    printLastLog(err);
    return kFailed;
  } catch (const std::exception& e) {
    err << where(script, lineNumber) << "the game stopped with an exception: " << e.what() << "\n";
    printLastLog(err);
    return kFailed;
  }

  if (config.dumpAtEnd) out << dumpScenes(engine);
  out << "scenario passed: " << session.expectationsHeld << " expectations\n";
  out.flush();
  return kPassed;
}

int runScenarioFile(engine::Engine& engine, const std::string& path, const RunConfig& config, std::ostream& out,
                    std::ostream& err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err << path << ":0: cannot read the scenario file\n";
    return kScriptError;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParse parsed = parseScript(text.str(), path);
  if (!parsed.ok()) {
    err << parsed.error << "\n";
    return kScriptError;
  }
  return runScenario(engine, parsed.script, config, out, err);
}

}  // namespace automation
