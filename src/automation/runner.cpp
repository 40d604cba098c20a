/*
 * Plays a scenario in two passes: the lines are compiled into actions through the command table,
 * then the actions run in order against one Session. The start scene is loaded between the leading
 * setup lines and the first other line, unless that line is `scene`. How a run ends is decided by
 * exception type: a ScriptError gives status 2, while a Failure, an unknown name or another
 * standard exception gives status 1 and prints the end of the log. The file entry point reads and
 * parses the text before handing over to the same path.
 */
#include "automation/runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

#include "automation/command_table.h"
#include "automation/errors.h"
#include "automation/scene_dump.h"
#include "automation/session.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/unknown_name.h"

namespace automation {

namespace {

// Far above any real script; anything bigger (/dev/zero, a log given by mistake) is read
// no further than this.
constexpr std::size_t kMaxScenarioBytes = 4u << 20;

// Reads a scenario file in pieces, so that a huge or endless one costs no more memory
// than the limit. Pipes are fine (a script piped in); folders are not.
bool readScenarioText(const std::string& path, std::string& text, std::string& problem) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    problem = "cannot read the scenario file (" + std::string(std::strerror(errno)) + ")";
    return false;
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be told apart here. If fstat itself fails,
  // the read below is left to report the trouble.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    problem = "is a folder, not a scenario file";
    return false;
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = "cannot read the scenario file (" + std::string(std::strerror(errno)) + ")";
      break;
    }
    if (n == 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    // Tested after each piece, so the text overshoots the limit by at most one buffer of 65536
    // bytes; a file of exactly 4 MiB is accepted.
    if (text.size() > kMaxScenarioBytes) {
      problem = "larger than 4 MiB, not a scenario file";
      break;
    }
  }
  ::close(fd);
  // Success is judged by `problem` alone, so the caller must pass it in empty.
  return problem.empty();
}

struct CompiledLine {
  int number;
  std::string command;
  Action action;
};

// Lines that only set up the world around the game (store, network, clock, ads, device)
// run before the start scene is built, so a script can start the game offline or with
// saved progress; a `scene` line before any other makes the start scene unnecessary.
bool setsUpBeforeStart(const std::string& command) {
  // A command missing from this list ends the setup part, and the start scene is loaded before it
  // runs.
  static const char* const kSetup[] = {"pref", "net", "clock", "ads", "focus", "tilt", "mark"};
  for (const char* c : kSetup)
    if (command == c) return true;
  return false;
}

std::string where(const Script& script, int line) { return script.fileName + ":" + std::to_string(line) + ": "; }

void printLastLog(std::ostream& err) {
  const auto& lines = engine::Log::lines();
  // With 50 lines this starts at 30 and prints 30 to 49; with 12 it starts at 0. The comparison
  // keeps the unsigned subtraction from wrapping.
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
      // Needs a line with at least one token. A quoted first word is never looked up as a command.
      const Token& first = line.tokens.front();
      const CommandEntry* entry = first.quoted ? nullptr : table.command(first.text);
      if (!entry) throw ScriptError("unknown command '" + first.text + "'");
      Args args(line.tokens, 1, line.tokens.size());
      try {
        program.push_back({line.number, first.text, entry->compile(args, table)});
      } catch (const TokenError& e) {
        // Thrown from the inner handler, so the outer one catches it and adds the file and line.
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
    // The loop never reaches firstPlayed when the script is empty or holds only setup lines, so
    // the scene is loaded here.
    if (firstPlayed == program.size()) loadStartScene();
    for (std::size_t i = 0; i < program.size(); ++i) {
      const CompiledLine& line = program[i];
      // For pref, net, press, firstPlayed is 2: the scene is loaded after net has run and before
      // press.
      if (i == firstPlayed) loadStartScene();
      lineNumber = line.number;
      session.setLine(line.number);
      line.action(session);
    }
  } catch (const ScriptError& e) {
    // ScriptError and Failure also derive from std::exception, so their handlers must stay ahead
    // of the general one.
    err << where(script, lineNumber) << e.what() << "\n";
    return kScriptError;
  } catch (const Failure& e) {
    err << where(script, lineNumber) << e.what() << "\n";
    printLastLog(err);
    return kFailed;
  } catch (const engine::UnknownName& e) {
    err << where(script, lineNumber) << e.what() << "\n";
    printLastLog(err);
    return kFailed;
  } catch (const std::exception& e) {
    err << where(script, lineNumber) << "the game stopped with an exception: " << e.what() << "\n";
    printLastLog(err);
    return kFailed;
  }

  // Reached only when no action threw; the handlers above return without a dump.
  if (config.dumpAtEnd) out << dumpScenes(engine);
  out << "scenario passed: " << session.expectationsHeld << " expectations\n";
  out.flush();
  return kPassed;
}

int runScenarioFile(engine::Engine& engine, const std::string& path, const RunConfig& config, std::ostream& out,
                    std::ostream& err) {
  std::string text, problem;
  if (!readScenarioText(path, text, problem)) {
    err << path << ":0: " << problem << "\n";
    return kScriptError;
  }
  ScriptParse parsed = parseScript(text, path);
  if (!parsed.ok()) {
    err << parsed.error << "\n";
    return kScriptError;
  }
  return runScenario(engine, parsed.script, config, out, err);
}

}  // namespace automation
