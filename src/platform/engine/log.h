// The engine's one log: information and error lines to standard error and to an
// in-memory capture that tests and scenarios read. Texts are kept exactly.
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
};

}  // namespace engine
