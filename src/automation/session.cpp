#include "automation/session.h"

#include <cmath>
#include <limits>

#include "automation/command_table.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace automation {

Session::Session(engine::Engine& engine, const CommandTable& table, int fps, std::ostream& out)
    : engine_(engine), table_(table), fps_(fps > 0 ? fps : 60), out_(out) {
  logMark_ = engine::Log::total();
}

void Session::advance(int frames) {
  const float dt = frameTime();
  for (int i = 0; i < frames; ++i) engine_.step(dt);
}

int Session::framesFor(double seconds) const {
  if (!(seconds > 0)) return 0;
  // A hair below the product so that 0.1 × 30 (3.0000000000000004) stays 3 frames.
  const double frames = std::ceil(seconds * fps_ - 1e-9);
  // The commands refuse waits this long; never a conversion out of range.
  if (frames >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(frames);
}

void Session::mark() {
  logMark_ = engine::Log::total();
  for (const auto& hook : table_.markHooks()) hook(*this);
}

}  // namespace automation
