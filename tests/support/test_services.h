// Hands an engine the recording TestServices and returns them (the engine owns them), so
// a test can set reachability or the clock and read back what was asked of them.
#pragma once

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/services.h"

namespace enginetest {

inline engine::TestServices* useTestServices(engine::Engine& e) {
  auto owned = std::make_unique<engine::TestServices>();
  engine::TestServices* services = owned.get();
  e.setServices(std::move(owned));
  return services;
}

}  // namespace enginetest
