// The engine's one log: information and error lines to an in-memory capture that tests and
// scenarios read, to the run's log file when one is open, and to standard error (errors
// always, information lines only when asked for). Texts are kept exactly.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void error(std::string_view text);

  // The retained lines, in order. Old lines are dropped in halves once the capture
  // passes its limit, so a chatty game cannot grow without bound.
  static const std::vector<LogLine>& lines();
  // Number of lines ever logged (since the last clear); a mark is such a count.
  static std::size_t total();
  // Retained lines logged at or after the mark.
  static std::vector<const LogLine*> since(std::size_t mark);
  static void clear();

  // Standard-error echo; tests turn it off to keep their output short.
  static void setEcho(bool on);
  static bool echo();
  // Whether information lines reach standard error too (--verbose); errors always do.
  static void setEchoInfo(bool on);
  static bool echoes(LogLevel level);

  // Every line from now on also goes to this file, the previous run's file kept beside it
  // as FILE.1. False (and nothing written) when the file cannot be opened. A run writes at
  // most kMaxFileBytes to it.
  static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;
  // problem, when given, says why a file could not be opened ("is a FIFO, not a regular file").
  static bool openFile(const std::string& path, std::string* problem = nullptr);
  static void closeFile();
};

}  // namespace engine
