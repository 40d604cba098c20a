// One engine frame (Engine::step) with 2,000 objects, each with a component that updates
// every frame and owns one routine. Two kinds of waiting routine:
//   Sleeping  - each waits seconds(1e6): a long scaled wait that never ends while measured,
//               the cost a frame pays just for having routines parked.
//   EachFrame - each loops on nextFrame(): every routine is resumed in every frame, the
//               most a frame can be asked to do for them.
// Target: at most 100 us per frame on one core (scripts/bench.sh pins to core 0).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

// Counts heap allocations, so the run also shows whether a steady frame allocates.
// (GCC cannot see that the replaced new and delete below pair up.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kObjects = 2000;
constexpr float kFrame = 1.0f / 60;  // s

class Mover : public engine::Component {
 public:
  explicit Mover(bool eachFrame) : eachFrame_(eachFrame) {}
  void start() override { startRoutine(eachFrame_ ? everyFrame() : sleeping()); }
  // A little real work per frame, as a game component does.
  void update() override {
    engine::Vec3 p = transform().localPosition();
    p.x += engine().time().deltaTime;
    transform().setLocalPosition(p);
  }
  int resumes = 0;

 private:
  engine::Routine sleeping() {
    for (;;) {
      co_await engine::seconds(1e6f);
      ++resumes;
    }
  }
  engine::Routine everyFrame() {
    for (;;) {
      co_await engine::nextFrame();
      ++resumes;
    }
  }
  bool eachFrame_;
};

void runFrames(benchmark::State& state, bool eachFrame) {
  engine::Log::setEcho(false);
  auto eng = std::make_unique<engine::Engine>();
  eng->newEmptyScene("Bench");
  eng->build(*eng->activeScene(), [&](engine::Scene& s) {
    for (int i = 0; i < kObjects; ++i) s.createObject("Mover")->addComponent<Mover>(eachFrame);
  });
  eng->step(kFrame);  // starts everything and parks the routines
  if (eng->routines().count() != static_cast<std::size_t>(kObjects)) {
    state.SkipWithError("routines did not start");
    return;
  }
  const std::size_t before = allocations;
  for (auto _ : state) eng->step(kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
  state.counters["objects"] = kObjects;
  state.counters["routines"] = static_cast<double>(eng->routines().count());
  state.SetItemsProcessed(state.iterations());
}

void Sleeping(benchmark::State& state) { runFrames(state, false); }
void EachFrame(benchmark::State& state) { runFrames(state, true); }

BENCHMARK(Sleeping)->Unit(benchmark::kMicrosecond);
BENCHMARK(EachFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
