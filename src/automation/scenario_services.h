// The application services of a scripted run: everything recorded, nothing reaches the
// desktop. Reachability starts online via the local network; the local clock starts at the
// real time the run began and moves with the frames' real time (plus any jumps a scenario
// makes), so the game sees time pass as it would in a window.
#pragma once

#include "platform/engine/services.h"

namespace engine {
class Engine;
}  // namespace engine

namespace automation {

class ScenarioServices : public engine::TestServices {
 public:
  explicit ScenarioServices(const engine::Engine& engine) : engine_(engine) {}
  std::chrono::system_clock::time_point now() const override;

 private:
  const engine::Engine& engine_;
};

}  // namespace automation
