// Keeps the engine's log off the console for a test, and reads back what was logged since
// it began (or since the last remark()): as a member of a fixture or a local in one test.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace enginetest {

class QuietLog {
 public:
  QuietLog() : echo_(engine::Log::echo()), mark_(engine::Log::total()) { engine::Log::setEcho(false); }
  ~QuietLog() { engine::Log::setEcho(echo_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

  // The texts of the lines of one level logged since the mark.
  std::vector<std::string> lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto* line : engine::Log::since(mark_)) {
      if (line->level == level) out.push_back(line->text);
    }
    return out;
  }
  std::vector<std::string> errors() const { return lines(engine::LogLevel::Error); }
  // The texts of every line logged since the mark, of either level.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto* line : engine::Log::since(mark_)) out.push_back(line->text);
    return out;
  }
  void remark() { mark_ = engine::Log::total(); }

 private:
  bool echo_;
  std::size_t mark_;
};

// A fixture that needs nothing but a quiet log.
class QuietLogTest : public ::testing::Test {
 protected:
  std::vector<std::string> errorsSinceMark() const { return log_.errors(); }
  void remark() { log_.remark(); }

 private:
  QuietLog log_;
};

}  // namespace enginetest
