// One frame of level 14 in the middle of a pick-up hold (Engine::step: logic, physics and the
// HUD's components, headless): the truck held at the first stop, three passengers walking to
// its door, the pile of pick-up routines the hold starts every frame, and the city's path
// cars, those in the truck's trigger volume held and the rest driving on. Each cycle loads
// the level afresh and parks at the stop (outside the timing) once a path car has come up
// behind the truck and is held; the timed frames start a second into the hold, with the
// three walkers put back on their waiting spots every 35 frames so that all three are
// always on their way.
// Target: at most 0.6 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/options.h"
#include "app/systems.h"
#include "level/game_control.h"
#include "level/vehicle_manager.h"
#include "missions/character_movement.h"
#include "missions/check_parking.h"
#include "missions/mission_builder.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/packages/waypoints/navigation_agent.h"
#include "platform/physics/rigidbody.h"
#include "scenes/build_list.h"

namespace {

constexpr float kFrame = 1.0f / 60;     // s
constexpr int kFramesPerHold = 105;     // timed frames per parking (the hold lasts ~180)
constexpr int kWalkersBackEvery = 35;   // frames

struct MissionRun {
  engine::Engine engine;
  engine::GameObject* truck = nullptr;
  engine::GameObject* stop = nullptr;

  MissionRun() {
    engine::Log::setEcho(false);
    engine.setPrefs(std::make_unique<engine::MemoryPrefStore>());
    app::Options options;
    options.headless = true;
    app::installSystems(engine, options);
    scenes::addScenes(engine.buildList());
  }

  // A fresh level 14 with the truck held at its first stop, a second into the hold.
  bool parkAtFirstStop() {
    engine.prefs().setInt("levelno", 14);
    engine.loadSceneNow(engine.buildList().indexOf("Level"));
    engine.step(kFrame);
    auto* control = level::GameControl::gameController;
    control->objectiveok();
    control->ButtonControl();
    truck = engine.findWithTag("Player");
    auto* vehicles = engine.findObjectOfType<level::VehicleManager>();
    engine::GameObject* level = vehicles && vehicles->levels ? vehicles->levels->child(13) : nullptr;
    stop = level ? level->findChild("Stop1") : nullptr;
    if (!truck || !stop) return false;
    // Standing at the stop with its slots out of the way until a path car has come up behind
    // and is held; then the slots come back and the pick-up counts.
    setSlotsShown(false);
    truck->transform().setPosition(stop->transform().position());
    truck->transform().setRotation(stop->transform().rotation());
    if (auto* body = truck->getComponent<physics::Rigidbody>()) {
      body->velocity = body->angularVelocity = engine::Vec3::zero();
      body->wakeUp();
    }
    for (int i = 0; i < 60 * 40 && heldCars() == 0; ++i) engine.step(kFrame);
    setSlotsShown(true);
    for (int i = 0; i < 120 && !missions::checkparking::parksucces; ++i) engine.step(kFrame);
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    return missions::checkparking::parksucces;
  }

  void setSlotsShown(bool on) {
    for (int m = 0; m < 2; ++m) stop->child(m)->setActive(on);
  }

  void walkersBack() {
    engine::GameObject* group = stop->findChild("passenger");
    for (int i = 0; group && i < group->childCount(); ++i) {
      engine::GameObject* w = group->child(i);
      w->transform().setLocalPosition(missions::MissionLayout::waiting[i]);
      w->setActive(true);
      w->getComponent<missions::characterMovement>()->setEnabled(true);
    }
  }

  int heldCars() const {
    int held = 0;
    for (auto* car : engine.findAllWithTag("trafic"))
      if (auto* agent = car->getComponent<waypoints::NavigationAgent>(); agent && agent->speed == 0) ++held;
    return held;
  }
};

void BM_MissionFrame(benchmark::State& state) {
  MissionRun run;
  int frames = kFramesPerHold;
  int held = 0, cars = 0;
  for (auto _ : state) {
    if (frames % kWalkersBackEvery == 0) {
      state.PauseTiming();
      if (frames == kFramesPerHold) {
        if (!run.parkAtFirstStop()) {
          state.SkipWithError("level 14 has no first stop to hold the truck at");
          break;
        }
        frames = 0;
        held = run.heldCars();
        cars = static_cast<int>(run.engine.findAllWithTag("trafic").size());
      }
      run.walkersBack();
      state.ResumeTiming();
    }
    run.engine.step(kFrame);
    ++frames;
  }
  state.counters["held cars"] = held;
  state.counters["path cars"] = cars;
}
BENCHMARK(BM_MissionFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
