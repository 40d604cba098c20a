// One headless frame of level 1 with the city's traffic at its busiest: 60 traffic cars,
// all active (the AI cars kept awake), every intersection cycling and the truck's signal
// watch on, the tanker driving down the road. Two measures:
//   TrafficWork - the traffic's own work of one frame: the signal watch, the path cars'
//                 player rays, movers and agents, the AI cars' drivers (with their rays),
//                 trackers, self-righting and controllers; the engine's frame (physics
//                 included) runs untimed between iterations. Target: at most 0.3 ms.
//   WholeFrame  - Engine::step of the same level: logic, physics and HUD together.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/options.h"
#include "app/systems.h"
#include "level/game_control.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/packages/ai-cars/ai_car_controller.h"
#include "platform/packages/ai-cars/ai_driver.h"
#include "platform/packages/ai-cars/self_righting.h"
#include "platform/packages/ai-cars/waypoint_progress_tracker.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/packages/waypoints/navigation_mover.h"
#include "platform/packages/waypoints/waypoint_path.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "scenes/build_list.h"
#include "traffic/check_signal_for_player.h"
#include "traffic/chowk_signal_manager.h"
#include "traffic/detect_player_ahead.h"
#include "traffic/traffic_builder.h"
#include "traffic/traffic_content.h"
#include "traffic/traffic_controler.h"

namespace {

constexpr float kFrame = 1.0f / 60;  // s
constexpr int kTrafficCars = 60;

struct TrafficRun {
  engine::Engine engine;
  engine::GameObject* truck = nullptr;
  engine::Vec3 startPosition{};
  engine::Quat startRotation{};
  std::vector<engine::Component*> perFrame;    // traffic components with an update
  std::vector<aicars::AiCarController*> perStep;  // AI controllers, once per physics step
  int cars = 0;
  int intersections = 0;

  TrafficRun() {
    engine::Log::setEcho(false);
    engine.setPrefs(std::make_unique<engine::MemoryPrefStore>());
    engine.prefs().setInt("levelno", 1);
    app::Options options;
    options.headless = true;
    app::installSystems(engine, options);
    scenes::addScenes(engine.buildList());
    engine.loadSceneNow(engine.buildList().indexOf("Level"));
    fillTo(kTrafficCars);
    engine.step(kFrame);
    auto* control = level::GameControl::gameController;
    control->objectiveok();
    control->ButtonControl();
    truck = engine.findWithTag("Player");
    startPosition = truck->transform().position();
    startRotation = truck->transform().rotation();
    carcontroller::MobileControls::active(engine)->accelerator->pointerDown();
    for (int i = 0; i < 150; ++i) engine.step(kFrame);  // past the AI cars' first freeze
    wakeAiCars();
    collect();
  }

  // More path cars on the city's loops, half way between the ones there, up to `total`.
  void fillTo(int total) {
    int now = static_cast<int>(engine.findAllWithTag("trafic").size());
    engine.forEachComponent([&](engine::Component* c) { now += dynamic_cast<traffic::TrafficControler*>(c) != nullptr; });
    std::vector<waypoints::WaypointPath*> loops;
    engine.forEachComponent([&](engine::Component* c) {
      auto* p = dynamic_cast<waypoints::WaypointPath*>(c);
      if (p && !p->gates.empty()) loops.push_back(p);
    });
    for (std::size_t k = 0; now < total && !loops.empty(); ++k) {
      waypoints::WaypointPath* loop = loops[k % loops.size()];
      const std::size_t i = (k / loops.size() * 2 + 1) % loop->points.size();
      traffic::TrafficPath def;
      def.name = loop->gameObject().name();
      def.speed = 8;
      for (engine::Vec3 p : loop->points) def.points.push_back({p.x, p.z});
      const engine::Vec3 a = loop->points[i], b = loop->points[(i + 1) % loop->points.size()];
      traffic::PathCar car;
      car.at = {(a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f};
      car.next = static_cast<int>((i + 1) % loop->points.size());
      engine.build(*engine.activeScene(), [&](engine::Scene&) { traffic::addPathCar(loop->gameObject(), def, car); });
      ++now;
    }
  }

  void wakeAiCars() {
    engine.forEachComponent([](engine::Component* c) {
      if (auto* t = dynamic_cast<traffic::TrafficControler*>(c)) t->SetValues(true);
    });
  }

  void collect() {
    engine.forEachComponent([&](engine::Component* c) {
      if (!c->isActiveAndEnabled()) return;
      if (dynamic_cast<traffic::checkSignalForPlayer*>(c) || dynamic_cast<traffic::DetectPlayerAhead*>(c) ||
          dynamic_cast<waypoints::NavigationMover*>(c) || dynamic_cast<waypoints::NavigationAgent*>(c) ||
          dynamic_cast<aicars::AiDriver*>(c) || dynamic_cast<aicars::WaypointProgressTracker*>(c) ||
          dynamic_cast<aicars::SelfRighting*>(c))
        perFrame.push_back(c);
      if (auto* a = dynamic_cast<aicars::AiCarController*>(c)) perStep.push_back(a);
      cars += dynamic_cast<traffic::DetectPlayerAhead*>(c) != nullptr || dynamic_cast<traffic::TrafficControler*>(c) != nullptr;
      intersections += dynamic_cast<traffic::ChowkSignalManager*>(c) != nullptr;
    });
  }

  void backToStart() {
    truck->transform().setPosition(startPosition);
    truck->transform().setRotation(startRotation);
    if (auto* body = truck->getComponent<physics::Rigidbody>()) {
      body->velocity = engine::Vec3::zero();
      body->angularVelocity = engine::Vec3::zero();
      body->wakeUp();
    }
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
  }
};

void count(benchmark::State& state, const TrafficRun& run) {
  state.counters["cars"] = run.cars;
  state.counters["intersections"] = run.intersections;
}

void BM_TrafficWork(benchmark::State& state) {
  TrafficRun run;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    run.engine.step(kFrame);
    if (++frames % 500 == 0) run.backToStart();
    state.ResumeTiming();
    for (engine::Component* c : run.perFrame) c->update();
    // A 60 Hz frame holds 0.83 physics steps of 0.02 s on average; one is the upper end.
    for (aicars::AiCarController* a : run.perStep) a->fixedUpdate();
  }
  count(state, run);
}
BENCHMARK(BM_TrafficWork)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_WholeFrame(benchmark::State& state) {
  TrafficRun run;
  int frames = 0;
  for (auto _ : state) {
    run.engine.step(kFrame);
    if (++frames % 500 == 0) {
      state.PauseTiming();
      run.backToStart();
      state.ResumeTiming();
    }
  }
  count(state, run);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
