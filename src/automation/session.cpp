#include "automation/session.h"

#include <cmath>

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
  if (seconds <= 0) return 0;
  // A hair below the product so that 0.1 × 30 (3.0000000000000004) stays 3 frames.
  return static_cast<int>(std::ceil(seconds * fps_ - 1e-9));
}

void Session::mark() {
  logMark_ = engine::Log::total();
  for (const auto& hook : table_.markHooks()) hook(*this);
}

}  // namespace automation
