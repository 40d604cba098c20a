// Drawing cost under the software rasteriser (run under Xvfb): one whole 1280x720 frame of
// the drawing test yard, of the game's test world and of level 1, with shadows off (preset 3)
// and on (preset 4), and the time from starting to open the window to the first frame on
// screen. Each reports the process's peak memory, the frame's draw calls (the 3D view's and
// the canvases') and what the static batches hold.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <memory>

#include "app/options.h"
#include "app/systems.h"
#include "level/game_control.h"
#include "platform/packages/car-controller/mobile_controls.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/test_yard.h"
#include "platform/render/window.h"
#include "scenes/level_scene.h"
#include "scenes/test_world_scene.h"

namespace {

// What the renderer says of its last frame besides the total draw calls.
#define HW_BENCH_RENDER_COUNTERS                                                          \
  {                                                                                       \
    const render::SceneRenderer& scene = yard.system->scene();                            \
    state.counters["scene_calls"] = yard.system->sceneDrawCalls();                        \
    state.counters["ui_calls"] = yard.system->uiDrawCalls();                              \
    std::size_t indices = 0;                                                              \
    for (const auto& c : scene.batches().chunks()) indices += c.indexCount;               \
    state.counters["static_ktris"] = static_cast<double>(indices) / 3000;                 \
    state.counters["chunks"] = static_cast<double>(scene.batches().chunks().size());      \
    state.counters["loose"] = static_cast<double>(scene.batches().looseCount());          \
    state.counters["msaa"] = scene.msaaSamples();                                         \
    state.counters["ktris"] = static_cast<double>(scene.triangles()) / 1000;              \
    state.counters["ktris_instanced"] = static_cast<double>(scene.instancedTriangles()) / 1000; \
  }

double peakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

struct Yard {
  std::unique_ptr<engine::Engine> eng;
  render::Window window;
  render::RenderSystem* system = nullptr;
  bool waitForTextures = true;  // frame timings with the textures; the start-up time without

  // A game scene, with the game's systems (physics, sound, ads) as the window has them.
  bool open(const std::function<void(engine::Scene&)>& build) {
    engine::EngineConfig cfg;
    cfg.headless = false;
    eng = std::make_unique<engine::Engine>(cfg);
    app::Options options;
    app::installSystems(*eng, options);
    eng->buildList().add(0, "Scene", build);
    return show();
  }
  // extraBlocks: buildings of a city block added around the yard (each a box with a roof).
  bool open(int extraBlocks = 0) {
    engine::EngineConfig cfg;
    cfg.headless = false;
    eng = std::make_unique<engine::Engine>(cfg);
    eng->buildList().add(0, "Yard", [extraBlocks](engine::Scene& scene) {
      render::buildTestYard(scene);
      engine::GameObject* city = scene.createObject("City");
      for (int i = 0; i < extraBlocks; ++i) {
        float x = static_cast<float>(i % 40) * 8 - 160, z = static_cast<float>(i / 40) * 8 + 30;
        float h = 4 + static_cast<float>(i % 7) * 2;
        render::addPrimitive(*city, {"Block", render::PrimitiveShape::Box, {x, h / 2, z}, {5, h, 5}, {},
                                     {0.7f, 0.68f, 0.62f, 1}});
        render::addPrimitive(*city, {"Roof", render::PrimitiveShape::Box, {x, h + 0.2f, z}, {5.4f, 0.4f, 5.4f}, {},
                                     {0.4f, 0.2f, 0.18f, 1}});
      }
    });
    return show();
  }
  bool show() {
    eng->loadSceneNow(0);
    render::WindowDef def;
    def.vsync = false;
    if (!window.open(def)) return false;
    system = eng->addSystem(std::make_unique<render::RenderSystem>());
    if (!system->attach(window.drawableWidth(), window.drawableHeight())) return false;
    system->scene().waitForTextures = waitForTextures;
    return true;
  }
  void frame() {
    eng->step(1.0f / 60);
    render::gl::Finish();
    window.present();
  }
  void close() {
    if (system) system->detach();
    window.close();
  }
};

// Frames of the yard, with `extraBlocks` more buildings in view (or of a game scene), at the
// quality level given as the benchmark's argument.
void drawFrames(benchmark::State& state, int extraBlocks,
                const std::function<void(engine::Scene&)>& scene = {}) {
  engine::Log::setEcho(false);
  render::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
  Yard yard;
  if (!(scene ? yard.open(scene) : yard.open(extraBlocks))) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  for (int i = 0; i < 5; ++i) yard.frame();  // shaders, shadow map and text made
  for (auto _ : state) yard.frame();
  state.counters["draw_calls"] = yard.system->drawCalls();
  HW_BENCH_RENDER_COUNTERS
  yard.close();
  state.counters["peak_MB"] = peakMegabytes();
}

void drawFrame(benchmark::State& state) { drawFrames(state, 0); }
BENCHMARK(drawFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The same frame with a city block of 1000 buildings (2000 primitives) in view.
void drawCityFrame(benchmark::State& state) { drawFrames(state, 1000); }
BENCHMARK(drawCityFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The game's own test world (ground, boxes, trigger, slope, the tanker, its controls and map).
void drawTestWorldFrame(benchmark::State& state) { drawFrames(state, 0, scenes::buildTestWorldScene); }
BENCHMARK(drawTestWorldFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// Level 1 of the city with its HUD, as it opens.
void drawLevelFrame(benchmark::State& state) { drawFrames(state, 0, scenes::buildLevelScene); }
BENCHMARK(drawLevelFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The busiest view: level 1 with normal traffic, the objective read, the tanker under full
// throttle down its street in the chase camera (put back on its start every 300 frames,
// outside the timing). Target: at most 6 ms on preset 3, 8 ms on preset 4, 150 draw calls.
void drawLevelChaseFrame(benchmark::State& state) {
  engine::Log::setEcho(false);
  render::QualitySettings::setQualityLevel(static_cast<int>(state.range(0)));
  Yard yard;
  if (!yard.open(scenes::buildLevelScene)) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  yard.frame();
  auto* control = level::GameControl::gameController;
  control->objectiveok();
  control->ButtonControl();
  engine::GameObject* truck = yard.eng->findWithTag("Player");
  engine::Vec3 start = truck->transform().position();
  engine::Quat heading = truck->transform().rotation();
  carcontroller::MobileControls::active(*yard.eng)->accelerator->pointerDown();
  auto backToStart = [&] {
    truck->transform().setPosition(start);
    truck->transform().setRotation(heading);
    if (auto* body = truck->getComponent<physics::Rigidbody>()) {
      body->velocity = engine::Vec3::zero();
      body->angularVelocity = engine::Vec3::zero();
      body->wakeUp();
    }
    for (int i = 0; i < 60; ++i) yard.frame();  // up to speed, the camera behind
  };
  backToStart();
  int frames = 0;
  for (auto _ : state) {
    yard.frame();
    if (++frames % 300 == 0) {
      state.PauseTiming();
      backToStart();
      state.ResumeTiming();
    }
  }
  state.counters["draw_calls"] = yard.system->drawCalls();
  HW_BENCH_RENDER_COUNTERS
  yard.close();
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(drawLevelChaseFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void windowStartToFirstFrame(benchmark::State& state) {
  engine::Log::setEcho(false);
  render::QualitySettings::setQualityLevel(4);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    Yard yard;
    yard.waitForTextures = false;
    if (!yard.open()) {
      state.SkipWithError("no window (run under xvfb-run)");
      return;
    }
    yard.frame();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    yard.close();
  }
  state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(windowStartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
