// A scenario run in progress: the engine it drives, the frame time, where its output goes,
// the expectation windows opened by `mark`, and state that command sets keep across lines.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>

namespace engine {
class Engine;
}  // namespace engine

namespace automation {

class CommandTable;

class Session {
 public:
  Session(engine::Engine& engine, const CommandTable& table, int fps, std::ostream& out);

  engine::Engine& engine() const { return engine_; }
  const CommandTable& table() const { return table_; }
  int fps() const { return fps_; }
  float frameTime() const { return 1.0f / static_cast<float>(fps_); }
  std::ostream& out() const { return out_; }

  // Runs whole frames of 1/fps s of real time.
  void advance(int frames);
  // Frames that cover the seconds: ceil(seconds × fps), so 0.1 s at 30 fps is 3 frames.
  int framesFor(double seconds) const;

  // Opens a new window for the log (and other recorded) expectations.
  void mark();
  std::size_t logMark() const { return logMark_; }

  // The line being run, for messages of commands that report on their own.
  int line() const { return line_; }
  void setLine(int line) { line_ = line; }

  // State a command set keeps across lines, one T per run, made on first use.
  template <class T>
  T& state() {
    auto& slot = states_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  int expectationsHeld = 0;

 private:
  engine::Engine& engine_;
  const CommandTable& table_;
  int fps_;
  std::ostream& out_;
  std::size_t logMark_ = 0;
  int line_ = 0;
  std::map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace automation
