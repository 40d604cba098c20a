// One frame of level 1 (Engine::step: logic, physics and the HUD's components, headless)
// with the tanker driving down the road under full throttle, in the whole city with every
// level object, vehicle and dialog built. Every 500 frames the tanker is put back on its
// start point (outside the timing), so it never leaves the road.
// Target: at most 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "app/options.h"
#include "app/systems.h"
#include "level/game_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/packages/car-controller/car_controller.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "scenes/build_list.h"

namespace {

constexpr float kFrame = 1.0f / 60;  // s

struct LevelRun {
  engine::Engine engine;
  engine::GameObject* truck = nullptr;
  engine::Vec3 startPosition{};
  engine::Quat startRotation{};

  LevelRun() {
    engine::Log::setEcho(false);
    engine.setPrefs(std::make_unique<engine::MemoryPrefStore>());
    engine.prefs().setInt("levelno", 1);
    app::Options options;
    options.headless = true;
    app::installSystems(engine, options);
    scenes::addScenes(engine.buildList());
    engine.loadSceneNow(engine.buildList().indexOf("Level"));
    engine.step(kFrame);
    auto* control = level::GameControl::gameController;
    control->objectiveok();
    control->ButtonControl();
    truck = engine.findWithTag("Player");
    startPosition = truck->transform().position();
    startRotation = truck->transform().rotation();
    carcontroller::MobileControls::active(engine)->accelerator->pointerDown();
  }

  void backToStart() {
    truck->transform().setPosition(startPosition);
    truck->transform().setRotation(startRotation);
    if (auto* body = truck->getComponent<physics::Rigidbody>()) {
      body->velocity = engine::Vec3::zero();
      body->angularVelocity = engine::Vec3::zero();
      body->wakeUp();
    }
    for (int i = 0; i < 30; ++i) engine.step(kFrame);  // back up to speed
  }
};

void BM_LevelFrame(benchmark::State& state) {
  LevelRun run;
  int frames = 0;
  float topSpeed = 0;
  for (auto _ : state) {
    run.engine.step(kFrame);
    if (++frames % 500 == 0) {
      state.PauseTiming();
      topSpeed = std::max(topSpeed, run.truck->getComponent<carcontroller::CarController>()->speed());
      run.backToStart();
      state.ResumeTiming();
    }
  }
  state.counters["km/h"] = topSpeed;
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
